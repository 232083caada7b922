#pragma once
// A TrueType font baked into a signed-distance atlas with stb_truetype, so text stays sharp
// at any size and can carry an outline. Headless: the interface layer measures text with it
// and the GL canvas draws from its atlas. Glyphs beyond ASCII are baked on first use.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Texture2D.h"

namespace engine {

struct GlyphQuad {
    Vector2 min;    // top-left in pixels, y down
    Vector2 max;    // bottom-right
    Vector2 uvMin;  // texture coordinates of the top-left corner
    Vector2 uvMax;
};

class Font {
public:
    // The path of the bold rounded font the interface uses.
    static constexpr const char* DefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // Null, with an error logged, when the file is missing or not a font.
    static std::shared_ptr<Font> Load(const std::string& path = DefaultPath);
    static std::shared_ptr<Font> LoadFromMemory(std::vector<std::uint8_t> ttf, const std::string& name);
    ~Font();

    const std::string& name() const { return name_; }
    // Metrics for a font size of 1 (size = pixel height from descender to ascender).
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // negative
    float lineHeight() const { return lineHeight_; }

    // Lays UTF-8 text out from the top-left corner pos; '\n' starts a new line.
    void Layout(std::string_view text, const Vector2& pos, float size,
                const std::function<void(const GlyphQuad&)>& emit);
    Vector2 MeasureText(std::string_view text, float size);

    // The atlas: white RGB with the distance in alpha (0.5 on the outline of a glyph).
    const TexturePtr& atlas() const { return atlas_; }
    // Distance-field units per atlas pixel, for turning an outline width into a threshold.
    float distancePerPixel() const;
    static constexpr float BakeSize = 48.0f;

private:
    struct Glyph {
        bool valid = false;
        Vector2 offset;  // from the pen on the baseline to the top-left, at size 1
        Vector2 size;    // at size 1
        Vector2 uvMin, uvMax;
        float advance = 0;
    };
    struct Impl;
    Font();
    const Glyph& GetGlyph(std::uint32_t codepoint);

    std::unique_ptr<Impl> impl_;
    std::string name_;
    float ascent_ = 0, descent_ = 0, lineHeight_ = 0;
    TexturePtr atlas_;
    std::unordered_map<std::uint32_t, Glyph> glyphs_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace engine
