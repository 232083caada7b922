#include "engine/render/MaterialSlot.h"

namespace engine {

void MaterialSlot::Reflect(FieldVisitor& v) {
    v.Field("asset", asset);
    // Fields are read in this order, so the asset's values are in place before the inline
    // ones that change them.
    if (asset.get() != seededFrom_) {
        description = asset ? asset->description() : MaterialDescription{};
        seededFrom_ = asset.get();
    }
    description.Reflect(v);
}

void MaterialSlot::OnAfterDeserialize() {
    material_ = asset && asset->material() && description == asset->description() ? asset->material()
                                                                                    : description.Create();
    read_ = true;
}

}  // namespace engine
