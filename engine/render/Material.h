#pragma once
// What a renderer draws with: a shader by name, a main colour, a main texture and a few
// named floats. Renderers share materials; a renderer's material() makes its own copy on
// first use, so tinting one object leaves the others alone.
//
// Shader names the GL renderer knows: "Lit" (default, glossy with rim light),
// "Lit/Transparent", "Unlit", "Unlit/Transparent", "Sprite", "Particle",
// "Particle/Additive". Names with "Transparent", "Sprite" or "Particle" are blended and
// drawn back to front after the opaque pass.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/base/Math.h"
#include "engine/render/Texture2D.h"

namespace engine {

enum class BlendMode { Opaque, Alpha, Additive };

class Material {
public:
    explicit Material(std::string shaderName = "Lit", const Color& color = {1, 1, 1, 1});
    Material(const Material& other);
    Material& operator=(const Material& other);

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

    const std::string& shaderName() const { return shader_; }
    void SetShaderName(std::string shader);

    Color color() const { return color_; }
    void SetColor(const Color& c);
    const TexturePtr& mainTexture() const { return mainTexture_; }
    void SetMainTexture(TexturePtr t);

    // Named floats; "_Glossiness" (0..1, default 0.6) and "_Rim" (default 0.5) shape "Lit".
    float GetFloat(const std::string& name) const;
    void SetFloat(const std::string& name, float value);

    // Copies shader, colour, texture and floats from other; the name stays.
    void CopyFrom(const Material& other);

    BlendMode blendMode() const { return blend_; }
    bool isTransparent() const { return blend_ != BlendMode::Opaque; }

    // Equal for materials that can share one draw call (colour travels per instance).
    std::uint64_t batchKey() const;
    std::uint64_t version() const { return version_; }

private:
    void Touch();

    std::string name_ = "Material";
    std::string shader_;
    Color color_;
    TexturePtr mainTexture_;
    std::map<std::string, float> floats_;
    BlendMode blend_ = BlendMode::Opaque;
    std::uint64_t version_ = 0;
    mutable std::uint64_t keyVersion_ = 0;
    mutable std::uint64_t key_ = 0;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
