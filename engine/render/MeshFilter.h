#pragma once
// Holds the mesh a MeshRenderer on the same object draws.
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshFilter : public Component {
public:
    const MeshPtr& sharedMesh() const { return mesh_; }
    void SetSharedMesh(MeshPtr m) { mesh_ = std::move(m); owned_ = false; }
    // This filter's own copy of the mesh, made on first use, for per-object edits.
    const MeshPtr& mesh();
    void SetMesh(MeshPtr m) { SetSharedMesh(std::move(m)); }

private:
    MeshPtr mesh_;
    bool owned_ = false;
};

}  // namespace engine
