/*
 * Turns the saved material data into a base pattern and hands out coloured copies of it. Loading
 * rebuilds the pattern, the texture and an empty cache; GetMaterial then fills that cache one
 * index and colour at a time.
 */
#include "game/tube/TubeSkin.h"

#include "engine/base/Exceptions.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/AssetRegistry.h"
#include "engine/render/Texture2D.h"
#include "game/tube/Tube.h"

TubeSkin::TubeSkin() : _materialsByColor(std::make_unique<MaterialCache>()) {}

engine::MaterialPtr TubeSkin::GetMaterial(const Tube& tube, int index, TubeColors color) {
    // With three materials, 0 to 2 pass and 3 throws; an empty pattern refuses every index.
    if (index < 0 || index >= static_cast<int>(_materials.size())) throw engine::ArgumentOutOfRangeException("index");
    if (!_materialsByColor) _materialsByColor = std::make_unique<MaterialCache>();
    // For a new pair this inserts a null entry, which the block below fills through the reference.
    auto& cached = (*_materialsByColor)[{index, color}];
    if (!cached) {
        // The first tube to ask fixes the colour for every tube of this colour and skin.
        cached = std::make_shared<engine::Material>(*_materials[static_cast<std::size_t>(index)]);
        cached->SetMainTexture(_texture);
        cached->SetColor(tube.ColorContainer().GetColor(color));
        cached->SetName(_name + " " + std::to_string(index) + " " + ToString(color));
    }
    return cached;
}

void TubeSkin::Reflect(engine::FieldVisitor& v) {
    v.Field("_name", _name);
    v.Field("_texture", _texturePath);
    v.Field("_materials", _materialData);
}

void TubeSkin::OnAfterDeserialize() {
    _materials.clear();
    for (std::size_t i = 0; i < _materialData.size(); ++i)
        _materials.push_back(_materialData[i].Create(_name + " " + std::to_string(i)));
    _texture = _texturePath.empty() ? nullptr
                                    : engine::Texture2D::Load(engine::AssetDatabase::Current().FullPath(_texturePath));
    // Without a fresh cache, copies made from the earlier pattern would still be handed out.
    _materialsByColor = std::make_unique<MaterialCache>();
}

TUBULA_REGISTER_ASSET(TubeSkin)
