/*
 * Hands a hat's name and template to the field visitor and registers the asset type.
 */
#include "game/economy/HatData.h"

#include "engine/data/AssetRegistry.h"
#include "engine/base/FieldVisitor.h"
#include "engine/data/Prefab.h"

void HatData::Reflect(engine::FieldVisitor& v) {
    v.Field("_name", _name);
    v.Field("_template", _template);
}

TUBULA_REGISTER_ASSET(HatData)
