/*
 * Builds a new material each time the fields have been read, so earlier holders keep the previous
 * instance.
 */
#include "engine/render/MaterialAsset.h"

#include <filesystem>

#include "engine/data/AssetRegistry.h"

namespace engine {

void MaterialAsset::OnAfterDeserialize() {
    material_ = description_.Create();
    material_->SetName(std::filesystem::path(assetPath()).stem().string());
}

}  // namespace engine

using engine::MaterialAsset;
TUBULA_REGISTER_ASSET_AS(MaterialAsset, "Material")
