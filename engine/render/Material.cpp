/*
 * Holds shader, colour, texture and floats, and gives each change a fresh version number. batchKey
 * caches a hash of the state and recomputes it when the version has moved on, so a setter that
 * skipped Touch would leave a stale key.
 */
#include "engine/render/Material.h"

#include <atomic>
#include <cstring>
#include <functional>

namespace engine {

namespace {
// Starts at 1, so a new material never matches the initial keyVersion_ of 0 and its first batchKey
// call computes the hash.
std::uint64_t NextVersion() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

BlendMode BlendFor(const std::string& shader) {
    // Additive is tested first because "Particle/Additive" also contains "Particle" and would
    // otherwise come out as Alpha.
    if (shader.find("Additive") != std::string::npos) return BlendMode::Additive;
    if (shader.find("Transparent") != std::string::npos || shader.find("Sprite") != std::string::npos ||
        shader.find("Particle") != std::string::npos)
        return BlendMode::Alpha;
    return BlendMode::Opaque;
}

const std::map<std::string, float>& Defaults() {
    static const std::map<std::string, float> d = {{"_Glossiness", 0.6f}, {"_Rim", 0.5f}};
    return d;
}

void Mix(std::uint64_t& h, std::uint64_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); }
}  // namespace

Material::Material(std::string shaderName, const Color& color)
    : shader_(std::move(shaderName)), color_(color), blend_(BlendFor(shader_)), version_(NextVersion()) {}

// The key cache is not copied; the new version makes the copy compute its own.
Material::Material(const Material& other)
    : name_(other.name_),
      shader_(other.shader_),
      color_(other.color_),
      mainTexture_(other.mainTexture_),
      floats_(other.floats_),
      blend_(other.blend_),
      version_(NextVersion()) {}

Material& Material::operator=(const Material& other) {
    if (this != &other) {
        name_ = other.name_;
        CopyFrom(other);
    }
    return *this;
}

void Material::Touch() { version_ = NextVersion(); }

void Material::SetShaderName(std::string shader) {
    shader_ = std::move(shader);
    blend_ = BlendFor(shader_);
    Touch();
}

void Material::SetColor(const Color& c) {
    color_ = c;
    Touch();
}

void Material::SetMainTexture(TexturePtr t) {
    mainTexture_ = std::move(t);
    Touch();
}

// A value set on the material wins over the built-in default, and an unknown name gives 0.
float Material::GetFloat(const std::string& name) const {
    if (auto it = floats_.find(name); it != floats_.end()) return it->second;
    if (auto it = Defaults().find(name); it != Defaults().end()) return it->second;
    return 0.0f;
}

void Material::SetFloat(const std::string& name, float value) {
    floats_[name] = value;
    Touch();
}

void Material::CopyFrom(const Material& other) {
    if (this == &other) return;
    shader_ = other.shader_;
    color_ = other.color_;
    mainTexture_ = other.mainTexture_;
    floats_ = other.floats_;
    blend_ = other.blend_;
    Touch();
}

std::uint64_t Material::batchKey() const {
    if (keyVersion_ != version_) {
        std::uint64_t h = std::hash<std::string>{}(shader_);
        Mix(h, reinterpret_cast<std::uintptr_t>(mainTexture_.get()));
        // The map iterates in name order, so the order in which floats were set does not affect
        // the key. A float set to its default still counts, unlike one never set.
        for (const auto& [k, v] : floats_) {
            Mix(h, std::hash<std::string>{}(k));
            std::uint32_t bits;
            std::memcpy(&bits, &v, 4);
            Mix(h, bits);
        }
        key_ = h;
        keyVersion_ = version_;
    }
    return key_;
}

}  // namespace engine
