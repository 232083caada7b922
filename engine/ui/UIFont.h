#pragma once
// Text measuring for the interface: advances and kerning from a TrueType font, line breaks
// and block sizes. A font size is the pixel height from the lowest descender to the
// highest ascender, the same convention the renderer's text uses, so what is measured here
// is what gets drawn. A font that cannot be read is reported once and replaced by rough
// fixed metrics; text then still lays out.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Math.h"

namespace engine::ui {

class FontStbImpl;

class UIFont {
public:
    static constexpr const char* DefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // The font at path, loaded once per process; never null.
    static std::shared_ptr<UIFont> Get(const std::string& path = DefaultPath);
    explicit UIFont(std::string path);
    ~UIFont();

    const std::string& path() const { return path_; }
    bool valid() const { return face_ != nullptr; }
    float ascent() const { return ascent_; }     // at size 1
    float descent() const { return descent_; }   // negative
    float lineHeight() const { return lineHeight_; }

    float MeasureLine(std::string_view line, float size) const;
    // Lines of text: '\n' always breaks; with maxWidth > 0 lines also break at spaces so
    // they fit (a single word wider than maxWidth stays whole on its own line).
    std::vector<std::string> BreakLines(std::string_view text, float size, float maxWidth) const;
    // Height of a block of `lines` lines.
    float BlockHeight(std::size_t lines, float size) const;
    Vector2 Measure(std::string_view text, float size, float maxWidth = 0) const;

    static std::uint32_t NextCodepoint(std::string_view text, std::size_t& i);

private:
    float Advance(std::uint32_t cp) const;
    std::string path_;
    std::unique_ptr<FontStbImpl> face_;
    float ascent_ = 0.76f, descent_ = -0.24f, lineHeight_ = 1.0f;
    mutable std::unordered_map<std::uint32_t, float> advances_;
};

}  // namespace engine::ui
