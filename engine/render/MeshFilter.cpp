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

}  // namespace engine

using engine::MeshFilter;
TUBULA_REGISTER_COMPONENT(MeshFilter)
