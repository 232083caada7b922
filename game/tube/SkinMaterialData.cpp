/*
 * Turns the described shader, colour and gloss into a named material; each Create call makes a new
 * object, so two calls never share one.
 */
#include "game/tube/SkinMaterialData.h"

#include "engine/base/FieldVisitor.h"

engine::MaterialPtr SkinMaterialData::Create(const std::string& name) const {
    auto material = std::make_shared<engine::Material>(shader, color);
    material->SetFloat("_Glossiness", glossiness);
    material->SetName(name);
    return material;
}

void SkinMaterialData::Reflect(engine::FieldVisitor& v) {
    v.Field("shader", shader);
    v.Field("color", color);
    v.Field("glossiness", glossiness);
}
