/*
 * Supplies an object's mesh, shared through its description until mesh() swaps in a private copy
 * for editing.
 */
#include "engine/render/MeshFilter.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

const MeshPtr& MeshFilter::mesh() {
    if (!owned_) {
        mesh_ = mesh_ ? std::make_shared<Mesh>(*mesh_) : std::make_shared<Mesh>();
        owned_ = true;
    }
    return mesh_;
}

void MeshFilter::Reflect(FieldVisitor& v) {
    v.Field("mesh", description_);
    // Visits that read nothing leave an owned copy in place.
    if (description_.ConsumeRead()) SetSharedMesh(description_.SharedMesh());
}

}  // namespace engine

using engine::MeshFilter;
TUBULA_REGISTER_COMPONENT(MeshFilter)
