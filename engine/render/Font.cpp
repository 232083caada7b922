/*
 * Turns a TrueType font into a distance-field atlas and lays out text with it. Load reads the file
 * and LoadFromMemory checks it, takes the metrics and bakes printable ASCII; GetGlyph bakes other
 * characters on first use, so even measuring text can change the atlas. Metrics are stored as
 * fractions of the font size and multiplied by the requested size later. Layout and MeasureText
 * repeat the same kerning, advance and newline steps and must be changed together.
 */
#include "engine/render/Font.h"

#include <algorithm>

#include <stb/stb_truetype.h>

#include "engine/base/Log.h"
#include "engine/data/AssetDatabase.h"

namespace engine {

namespace {
constexpr int AtlasSize = 1024;
constexpr int Padding = 6;
constexpr unsigned char OnEdge = 128;
// The outline sits at 128 and each baked pixel of distance changes the value by about 21.3, so it
// falls to 0 six pixels outside the glyph.
constexpr float DistanceScale = 128.0f / Padding;

// Decodes one UTF-8 sequence; malformed bytes come out as U+FFFD and advance by one.
std::uint32_t NextCodepoint(std::string_view s, std::size_t& i) {
    auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the number of bytes that follow; a stray continuation byte
    // gives -1.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    // A sequence cut off by the end of the text is malformed too. The added 1 keeps a plain ASCII
    // last byte from failing this test.
    if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps only the lead byte's payload bits. Bytes C3 A9 give 3, then 3 * 64 + 0x29 =
    // 0xE9.
    std::uint32_t cp = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        auto c = static_cast<unsigned char>(s[i + k]);
        if ((c >> 6) != 2) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += extra + 1;
    return cp;
}
// stb_truetype trusts its input; check the table directory so a corrupt file is refused
// instead of read out of bounds.
bool LooksLikeFont(const std::vector<std::uint8_t>& d) {
    auto u16 = [&](std::size_t o) { return std::uint32_t(d[o] << 8 | d[o + 1]); };
    auto u32 = [&](std::size_t o) { return u16(o) << 16 | u16(o + 2); };
    // The header must be present before the lambdas above read from it, since they do no bounds
    // checks.
    if (d.size() < 12) return false;
    std::uint32_t tag = u32(0);
    if (tag != 0x00010000u && tag != 0x74727565u /* true */ && tag != 0x4F54544Fu /* OTTO */) return false;
    std::size_t tables = u16(4);
    if (d.size() < 12 + 16 * tables) return false;
    for (std::size_t i = 0; i < tables; ++i) {
        std::size_t entry = 12 + 16 * i;
        // 64-bit values keep the sum of two 32-bit numbers from wrapping around and passing the
        // check.
        std::uint64_t offset = u32(entry + 8), length = u32(entry + 12);
        if (offset + length > d.size()) return false;
    }
    return true;
}
}  // namespace

struct Font::Impl {
    std::vector<std::uint8_t> ttf;
    stbtt_fontinfo info{};
    float scale = 1;
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path) {
    std::string text;
    try {
        // A regular file of bounded size only: a device must not be read to its end.
        text = AssetDatabase::ReadFileText(path, path);
    } catch (const ContentError& e) {
        LogError("Font: cannot open '", path, "' (", e.problem(), ")");
        return nullptr;
    }
    return LoadFromMemory(std::vector<std::uint8_t>(text.begin(), text.end()), path);
}

std::shared_ptr<Font> Font::LoadFromMemory(std::vector<std::uint8_t> ttf, const std::string& name) {
    std::shared_ptr<Font> font(new Font());
    font->name_ = name;
    // The bytes must be in their final place before stbtt_InitFont, which keeps a pointer to them
    // instead of a copy.
    font->impl_->ttf = std::move(ttf);
    auto& im = *font->impl_;
    if (!LooksLikeFont(im.ttf) || !stbtt_InitFont(&im.info, im.ttf.data(), 0)) {
        LogError("Font: '", name, "' is not a TrueType font");
        return nullptr;
    }
    im.scale = stbtt_ScaleForPixelHeight(&im.info, BakeSize);
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&im.info, &asc, &desc, &gap);
    float unit = im.scale / BakeSize;
    font->ascent_ = float(asc) * unit;
    font->descent_ = float(desc) * unit;
    // descent is normally negative, so subtracting it adds the part below the baseline.
    font->lineHeight_ = float(asc - desc + gap) * unit;
    font->atlas_ = std::make_shared<Texture2D>(AtlasSize, AtlasSize, Color(1, 1, 1, 0));
    font->atlas_->SetName(name + " atlas");
    for (std::uint32_t c = 32; c < 127; ++c) font->GetGlyph(c);
    return font;
}

// The change in alpha, on a 0 to 1 scale, per baked pixel of distance: about 0.084.
float Font::distancePerPixel() const { return DistanceScale / 255.0f; }

const Font::Glyph& Font::GetGlyph(std::uint32_t codepoint) {
    if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return it->second;
    Glyph& g = glyphs_[codepoint];
    auto& im = *impl_;
    int index = stbtt_FindGlyphIndex(&im.info, int(codepoint));
    // A missing character gets a copy of the '?' entry, cached under its own codepoint and sharing
    // the same atlas area. '?' itself is exempt, as it would otherwise recurse without end.
    if (index == 0 && codepoint != 0xFFFD && codepoint != '?') {
        g = GetGlyph('?');
        return g;
    }
    float unit = im.scale / BakeSize;
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&im.info, index, &adv, &lsb);
    g.advance = float(adv) * unit;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf = stbtt_GetGlyphSDF(&im.info, im.scale, index, Padding, OnEdge, DistanceScale, &w, &h, &xoff, &yoff);
    // The advance is already set, so a blank glyph still moves the pen.
    if (!sdf) {  // blank glyphs such as the space
        g.valid = false;
        return g;
    }
    // Glyphs are packed left to right in rows as tall as their tallest glyph, with a one-pixel gap
    // between neighbours.
    if (shelfX_ + w + 1 > AtlasSize) {
        shelfX_ = 0;
        shelfY_ += shelfHeight_ + 1;
        shelfHeight_ = 0;
    }
    // The entry stays cached with its advance, so spacing is kept and the warning is not repeated
    // for this codepoint.
    if (shelfY_ + h + 1 > AtlasSize) {
        LogWarning("Font: atlas of '", name_, "' is full; codepoint ", codepoint, " is not drawn");
        stbtt_FreeSDF(sdf, nullptr);
        return g;
    }
    atlas_->EditPixels([&](std::span<std::uint8_t> pixels) {
        for (int y = 0; y < h; ++y) {
            // stb rows run from the top, so the first row of the first shelf goes to atlas row
            // 1023. Only alpha is written; the colour stays white.
            int row = AtlasSize - 1 - (shelfY_ + y);  // atlas rows count from the bottom
            for (int x = 0; x < w; ++x) pixels[(std::size_t(row) * AtlasSize + shelfX_ + x) * 4 + 3] = sdf[y * w + x];
        }
    });
    stbtt_FreeSDF(sdf, nullptr);
    g.valid = true;
    g.offset = Vector2(float(xoff), float(yoff)) / BakeSize;
    g.size = Vector2(float(w), float(h)) / BakeSize;
    // uvMin is the glyph's top-left corner, so its v is larger than that of uvMax.
    g.uvMin = Vector2(float(shelfX_) / AtlasSize, 1.0f - float(shelfY_) / AtlasSize);
    g.uvMax = Vector2(float(shelfX_ + w) / AtlasSize, 1.0f - float(shelfY_ + h) / AtlasSize);
    shelfX_ += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h);
    return g;
}

void Font::Layout(std::string_view text, const Vector2& pos, float size,
                  const std::function<void(const GlyphQuad&)>& emit) {
    // pos is the top-left corner of the text and y grows downward, so the first baseline lies one
    // ascent below it.
    Vector2 pen(pos.x, pos.y + ascent_ * size);
    std::uint32_t previous = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::uint32_t cp = NextCodepoint(text, i);
        if (cp == '\n') {
            pen = Vector2(pos.x, pen.y + lineHeight_ * size);
            previous = 0;
            continue;
        }
        // Kerning needs a pair, so it is skipped at the start of each line, where previous is 0.
        if (previous)
            pen.x += float(stbtt_GetCodepointKernAdvance(&impl_->info, int(previous), int(cp))) * impl_->scale /
                     BakeSize * size;
        const Glyph& g = GetGlyph(cp);
        if (g.valid && emit) {
            GlyphQuad q;
            q.min = pen + g.offset * size;
            q.max = q.min + g.size * size;
            q.uvMin = g.uvMin;
            q.uvMax = g.uvMax;
            emit(q);
        }
        pen.x += g.advance * size;
        previous = cp;
    }
}

Vector2 Font::MeasureText(std::string_view text, float size) {
    float width = 0, line = 0;
    int lines = text.empty() ? 0 : 1;
    std::uint32_t previous = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::uint32_t cp = NextCodepoint(text, i);
        if (cp == '\n') {
            width = std::max(width, line);
            line = 0;
            ++lines;
            previous = 0;
            continue;
        }
        if (previous)
            line += float(stbtt_GetCodepointKernAdvance(&impl_->info, int(previous), int(cp))) * impl_->scale /
                    BakeSize * size;
        line += GetGlyph(cp).advance * size;
        previous = cp;
    }
    // The last line has no newline to record its width.
    width = std::max(width, line);
    // With ascent 0.8, descent -0.2, line height 1.2 and size 10, two lines measure 10 + 12 = 22.
    // A trailing newline counts as another line.
    float height = lines == 0 ? 0 : (ascent_ - descent_) * size + float(lines - 1) * lineHeight_ * size;
    return {width, height};
}

}  // namespace engine
