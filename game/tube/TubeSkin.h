#pragma once
// The look of a whole tube: a texture and a pattern of materials; consecutive segments use
// consecutive materials. Coloured copies are made on demand and cached in the asset, so
// every segment of the same pattern index and colour shares one material, across tubes.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/render/Material.h"
#include "game/tube/SkinMaterialData.h"
#include "game/tube/TubeColors.h"

class Tube;

class TubeSkin : public engine::Asset {
public:
    TubeSkin();

    const std::string& Name() const { return _name; }
    const std::vector<engine::MaterialPtr>& Materials() const { return _materials; }
    const engine::TexturePtr& Texture() const { return _texture; }

    // The material for pattern entry `index` in the tube's colour for `color`. Throws
    // engine::ArgumentOutOfRangeException("index") outside the pattern.
    engine::MaterialPtr GetMaterial(const Tube& tube, int index, TubeColors color);

    // Set-up for code-built skins (tools and tests).
    void SetName(std::string name) { _name = std::move(name); }
    void SetMaterials(std::vector<engine::MaterialPtr> materials) { _materials = std::move(materials); }

    // In a skin file: "_name", "_texture" (an image path in the content folder, or empty) and
    // "_materials" (a list of SkinMaterialData).
    void Reflect(engine::FieldVisitor& v) override;
    void OnAfterDeserialize() override;

private:
    using MaterialCache = std::map<std::pair<int, TubeColors>, engine::MaterialPtr>;

    std::string _name = "New tube skin";
    std::string _texturePath;
    std::vector<SkinMaterialData> _materialData;
    engine::TexturePtr _texture;
    std::vector<engine::MaterialPtr> _materials;
    std::unique_ptr<MaterialCache> _materialsByColor;  // run time only, never saved
};
