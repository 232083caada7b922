/*
 * Reads a material's fields from content and builds a Material from them. The name table links the
 * enum to the shader strings that Material picks its blend mode from.
 */
#include "engine/render/MaterialDescription.h"

#include "engine/render/ReflectChoice.h"
#include "engine/render/TextureCache.h"

namespace engine {

std::span<const EnumName> EnumNames(MaterialShader) {
    static const EnumName names[] = {
        {int(MaterialShader::Lit), "Lit"},
        {int(MaterialShader::LitTransparent), "Lit/Transparent"},
        {int(MaterialShader::Unlit), "Unlit"},
        {int(MaterialShader::UnlitTransparent), "Unlit/Transparent"},
        {int(MaterialShader::Sprite), "Sprite"},
        {int(MaterialShader::Particle), "Particle"},
        {int(MaterialShader::ParticleAdditive), "Particle/Additive"},
    };
    return names;
}

void MaterialDescription::Reflect(FieldVisitor& v) {
    ReflectChoice(v, "shader", shader);
    v.Field("color", color);
    v.Field("glossiness", glossiness);
    v.Field("rim", rim);
    v.Field("texture", texture);
}

MaterialPtr MaterialDescription::Create() const {
    // Stays "Lit" if the value is not in the table.
    const char* shaderName = "Lit";
    for (const auto& n : EnumNames(shader))
        if (n.value == int(shader)) shaderName = n.name;
    auto m = std::make_shared<Material>(shaderName, color);
    // Both floats are stored even at their defaults, so the batchKey differs from that of a
    // Material whose floats were never set.
    m->SetFloat("_Glossiness", glossiness);
    m->SetFloat("_Rim", rim);
    if (!texture.empty()) m->SetMainTexture(TextureCache::Get(texture));
    return m;
}

}  // namespace engine
