#pragma once
// A material shared through the asset database: content/materials/gold.json holds
//     {"type": "Material", "shader": "Lit", "color": "#f2c94c", "glossiness": 0.85}
// and every renderer that names "asset:materials/gold.json" draws with the one instance.
#include "engine/data/Asset.h"
#include "engine/render/MaterialDescription.h"

namespace engine {

class MaterialAsset : public Asset {
public:
    const MaterialDescription& description() const { return description_; }
    // The shared instance, named after the file ("gold").
    const MaterialPtr& material() const { return material_; }

    void Reflect(FieldVisitor& v) override { description_.Reflect(v); }
    void OnAfterDeserialize() override;

private:
    MaterialDescription description_;
    MaterialPtr material_;
};

}  // namespace engine
