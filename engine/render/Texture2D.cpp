/*
 * Creates, loads and edits RGBA8 images held in memory. Load reads a file and passes its bytes to
 * LoadFromMemory, which decodes them and builds the texture through FromPixels; a read or decode
 * failure yields a checker named after the source instead. Changes to pixels, filter or wrap mode
 * end in Touch, which assigns a new version, so a holder of the texture can detect changes by
 * comparing numbers.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/data/AssetDatabase.h"
#include "engine/render/StbImage.h"

namespace engine {

namespace {
// One counter serves all textures, so a version number is never shared by two of them, and a new
// texture can't be mistaken for an old one.
std::uint64_t NextVersion() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}
// Adding 0.5 rounds to nearest instead of truncating: 0.5 gives 127.5, then 128. Clamping first
// keeps the cast within a byte.
std::uint8_t ToByte(float v) { return std::uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

// Sizes below 1 are raised to 1, so the pixel buffer is never empty.
Texture2D::Texture2D(int width, int height, const Color& fill)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), version_(NextVersion()) {
    pixels_.resize(std::size_t(width_) * height_ * 4);
    const std::uint8_t c[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    // The first pixel, then copies of what is filled so far, doubling: a font's 4 MB atlas
    // is some twenty copies rather than a million.
    std::memcpy(pixels_.data(), c, 4);
    for (std::size_t filled = 4; filled < pixels_.size();) {
        // The last copy is cut to what remains: a 5 x 1 image of 20 bytes fills up as 4, 8, 16,
        // 20.
        const std::size_t n = std::min(filled, pixels_.size() - filled);
        std::memcpy(pixels_.data() + filled, pixels_.data(), n);
        filled += n;
    }
}

void Texture2D::Touch() { version_ = NextVersion(); }

// Returns a new texture on each call, so callers can rename theirs without affecting others.
std::shared_ptr<Texture2D> Texture2D::MissingTexture() {
    auto t = std::make_shared<Texture2D>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            t->SetPixel(x, y, ((x / 2 + y / 2) % 2) ? Color(1, 0, 1, 1) : Color(0.2f, 0, 0.2f, 1));
    t->SetFilterMode(FilterMode::Point);
    t->SetWrapMode(TextureWrapMode::Repeat);
    t->name_ = "Missing";
    t->fallback_ = true;
    return t;
}

const std::shared_ptr<Texture2D>& Texture2D::White() {
    static const auto white = [] {
        auto t = std::make_shared<Texture2D>(1, 1);
        t->name_ = "White";
        return t;
    }();
    return white;
}

std::shared_ptr<Texture2D> Texture2D::FromPixels(int width, int height, std::vector<std::uint8_t> rgba,
                                                 const std::string& name) {
    auto t = std::make_shared<Texture2D>(width, height);
    // Throws ArgumentException if the byte count doesn't match the dimensions, which the
    // constructor may have raised to 1.
    t->SetPixels(std::move(rgba));
    t->name_ = name;
    return t;
}

std::shared_ptr<Texture2D> Texture2D::LoadFromMemory(const std::uint8_t* data, std::size_t size,
                                                     const std::string& name) {
    DecodedImage img = DecodeImage(data, size);
    if (!img.error.empty()) {
        LogError("Texture2D: cannot decode '", name, "': ", img.error, "; using the magenta fallback");
        auto t = MissingTexture();
        t->name_ = name;
        return t;
    }
    return FromPixels(img.width, img.height, std::move(img.rgba), name);
}

std::shared_ptr<Texture2D> Texture2D::Load(const std::string& path) {
    std::string bytes;
    try {
        // Bounded and regular files only: a path to a device must not be read to its end.
        bytes = AssetDatabase::ReadFileText(path, path);
    } catch (const ContentError& e) {
        // rfind with position 0 tests only for a prefix. A file that can't be opened gets a
        // shorter message, while other problems are logged in full.
        if (e.problem().rfind("cannot open", 0) == 0)
            LogError("Texture2D: cannot open '", path, "'; using the magenta fallback");
        else
            LogError("Texture2D: ", e.what(), "; using the magenta fallback");
        auto t = MissingTexture();
        t->name_ = path;
        return t;
    }
    return LoadFromMemory(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), path);
}

Color Texture2D::GetPixel(int x, int y) const {
    // Reads outside the image return the nearest edge pixel, whereas SetPixel ignores such
    // coordinates.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    // Rows are stored one after another at four bytes per pixel, so in a 4-wide image pixel (1, 2)
    // starts at byte (2 * 4 + 1) * 4 = 36.
    const std::uint8_t* p = &pixels_[(std::size_t(y) * width_ + x) * 4];
    return Color(p[0], p[1], p[2], p[3]) / 255.0f;
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(std::size_t(y) * width_ + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
    // Every call takes a new version; EditPixels takes just one for a whole batch.
    Touch();
}

void Texture2D::SetPixels(std::vector<std::uint8_t> rgba) {
    // Checked before anything is replaced, so a rejected buffer leaves the old image and version
    // intact.
    if (rgba.size() != std::size_t(width_) * height_ * 4)
        throw ArgumentException("Texture2D '" + name_ + "': " + std::to_string(rgba.size()) + " bytes for " +
                                    std::to_string(width_) + "x" + std::to_string(height_),
                                "rgba");
    pixels_ = std::move(rgba);
    Touch();
}

}  // namespace engine
