#pragma once
// A material as content writes it, inline in a renderer or as a Material asset:
//     {"shader": "Lit", "color": "#f2c94c", "glossiness": 0.8, "rim": 0.6,
//      "texture": "textures/stripes.png"}
// The shader must be one the renderer knows; the texture is a path inside the content folder.
#include <span>

#include "engine/base/Math.h"
#include "engine/base/FieldVisitor.h"
#include "engine/render/Material.h"

namespace engine {

enum class MaterialShader { Lit, LitTransparent, Unlit, UnlitTransparent, Sprite, Particle, ParticleAdditive };
// The shader names themselves: "Lit", "Lit/Transparent", ... "Particle/Additive".
std::span<const EnumName> EnumNames(MaterialShader);

struct MaterialDescription {
    MaterialShader shader = MaterialShader::Lit;
    Color color{1, 1, 1, 1};
    float glossiness = 0.6f;  // "_Glossiness"
    float rim = 0.5f;         // "_Rim"
    std::string texture;

    void Reflect(FieldVisitor& v);
    // A new material in this state.
    MaterialPtr Create() const;

    bool operator==(const MaterialDescription&) const = default;
};

}  // namespace engine
