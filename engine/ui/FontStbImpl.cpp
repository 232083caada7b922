/*
 * Turns the bytes of a TrueType font into text measurements for a font size of 1. Open is the way
 * in, as the constructor is private: it moves the bytes into a Face, sets stb_truetype up on them
 * and stores the scale and the vertical metrics. Advance and Kerning then read the font through
 * that same Face and apply its scale, so a caller multiplies by the font size.
 */
#include "engine/ui/FontStbImpl.h"

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#endif
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine::ui {

struct FontStbImpl::Face {
    // info keeps a pointer into these bytes, so they must stay in place, unchanged, as long as the
    // Face lives.
    std::vector<std::uint8_t> ttf;
    stbtt_fontinfo info{};
    float scale = 1;  // font units to size-1 units
};

FontStbImpl::FontStbImpl() : face_(std::make_unique<Face>()) {}
FontStbImpl::~FontStbImpl() = default;

std::unique_ptr<FontStbImpl> FontStbImpl::Open(std::vector<std::uint8_t> ttf) {
    std::unique_ptr<FontStbImpl> font(new FontStbImpl());
    auto& f = *font->face_;
    f.ttf = std::move(ttf);
    // stb_truetype is given no buffer length, so input too short for a font header is turned away
    // before it reads.
    if (f.ttf.size() < 12) return nullptr;
    int offset = stbtt_GetFontOffsetForIndex(f.ttf.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&f.info, f.ttf.data(), offset)) return nullptr;
    // The scale is 1 / (ascent - descent) in font units: an ascent of 1900 and a descent of -500
    // give 1/2400.
    f.scale = stbtt_ScaleForPixelHeight(&f.info, 1.0f);
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&f.info, &asc, &desc, &gap);
    font->ascent_ = static_cast<float>(asc) * f.scale;
    font->descent_ = static_cast<float>(desc) * f.scale;
    font->lineGap_ = static_cast<float>(gap) * f.scale;
    return font;
}

float FontStbImpl::Advance(std::uint32_t codepoint) const {
    int index = stbtt_FindGlyphIndex(&face_->info, static_cast<int>(codepoint));
    // Index 0 means the font has no such glyph. If '?' is missing too, the index stays 0 and the
    // font's own missing-glyph shape is measured.
    if (index == 0) index = stbtt_FindGlyphIndex(&face_->info, '?');
    int advance = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&face_->info, index, &advance, &lsb);
    return static_cast<float>(advance) * face_->scale;
}

float FontStbImpl::Kerning(std::uint32_t left, std::uint32_t right) const {
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&face_->info, static_cast<int>(left), static_cast<int>(right))) *
           face_->scale;
}

}  // namespace engine::ui
