#pragma once
// One entry of a renderer's "materials" list in content: a Material asset, an inline
// description, or an asset with a few fields changed:
//     {"asset": "asset:materials/gold.json"}              the asset's shared instance
//     {"shader": "Lit", "color": "#e84a5f", "rim": 0.7}   a material of this renderer's own
//     {"asset": "asset:materials/gold.json", "color": [1, 0, 0, 1]}   a variant of it
#include <memory>
#include <utility>

#include "engine/base/FieldVisitor.h"
#include "engine/render/MaterialAsset.h"

namespace engine {

struct MaterialSlot {
    std::shared_ptr<MaterialAsset> asset;
    MaterialDescription description;  // starts as the asset's when one is named

    void Reflect(FieldVisitor& v);
    void OnAfterDeserialize();
    // What the renderer draws with: the asset's instance when nothing differs from it.
    const MaterialPtr& material() const { return material_; }
    bool ConsumeRead() { return std::exchange(read_, false); }

private:
    const MaterialAsset* seededFrom_ = nullptr;
    MaterialPtr material_;
    bool read_ = false;
};

}  // namespace engine
