#pragma once
// The few stb_truetype calls text measuring needs, behind a small class. stb_truetype is
// compiled here with static linkage, so other targets may carry their own copy of it.
#include <cstdint>
#include <memory>
#include <vector>

namespace engine::ui {

class FontStbImpl {
public:
    // Null when the bytes are not a TrueType font.
    static std::unique_ptr<FontStbImpl> Open(std::vector<std::uint8_t> ttf);
    ~FontStbImpl();
    FontStbImpl(const FontStbImpl&) = delete;
    FontStbImpl& operator=(const FontStbImpl&) = delete;

    // All for a font size of 1, where ascent - descent = 1.
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float lineGap() const { return lineGap_; }
    float Advance(std::uint32_t codepoint) const;  // '?' stands in for missing glyphs
    float Kerning(std::uint32_t left, std::uint32_t right) const;

private:
    struct Face;
    FontStbImpl();
    std::unique_ptr<Face> face_;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

}  // namespace engine::ui
