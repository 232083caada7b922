#pragma once
// An RGBA8 image on the CPU, loaded from PNG (stb_image) or generated. Loading never fails
// hard: a missing or corrupt file logs an error naming the path and gives a magenta
// checker, so the mistake is visible on screen and the game goes on.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp, Repeat };

class Texture2D {
public:
    Texture2D(int width, int height, const Color& fill = {1, 1, 1, 1});

    static std::shared_ptr<Texture2D> Load(const std::string& path);
    static std::shared_ptr<Texture2D> LoadFromMemory(const std::uint8_t* data, std::size_t size,
                                                     const std::string& name);
    // Pixels given row by row from the bottom, four bytes each.
    static std::shared_ptr<Texture2D> FromPixels(int width, int height, std::vector<std::uint8_t> rgba,
                                                 const std::string& name);
    static std::shared_ptr<Texture2D> MissingTexture();
    static const std::shared_ptr<Texture2D>& White();

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    int width() const { return width_; }
    int height() const { return height_; }
    // Row 0 is the bottom row, as texture coordinates count.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& c);  // out-of-range coordinates are ignored
    void SetPixels(std::vector<std::uint8_t> rgba);  // must hold width*height*4 bytes
    // Changes pixels in place, without copying the image: a font baking glyph after glyph
    // into a 4 MB atlas. The renderer sees one change.
    template <typename Edit>
    void EditPixels(Edit&& edit) {
        edit(std::span<std::uint8_t>(pixels_));
        Touch();
    }

    FilterMode filterMode() const { return filter_; }
    void SetFilterMode(FilterMode f) { filter_ = f; Touch(); }
    TextureWrapMode wrapMode() const { return wrap_; }
    void SetWrapMode(TextureWrapMode w) { wrap_ = w; Touch(); }
    bool isFallback() const { return fallback_; }

    std::uint64_t version() const { return version_; }

private:
    void Touch();

    std::string name_ = "Texture";
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    FilterMode filter_ = FilterMode::Bilinear;
    TextureWrapMode wrap_ = TextureWrapMode::Clamp;
    bool fallback_ = false;
    std::uint64_t version_ = 0;
};

using TexturePtr = std::shared_ptr<Texture2D>;

}  // namespace engine
