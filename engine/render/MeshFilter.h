#pragma once
// Holds the mesh a MeshRenderer on the same object draws. In content the mesh is described
// by its "mesh" field (a MeshDescription); equal descriptions share one Mesh.
#include "engine/render/Mesh.h"
#include "engine/render/MeshDescription.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshFilter : public Component {
public:
    const MeshPtr& sharedMesh() const { return mesh_; }
    void SetSharedMesh(MeshPtr m) { mesh_ = std::move(m); owned_ = false; }
    // This filter's own copy of the mesh, made on first use, for per-object edits.
    const MeshPtr& mesh();
    // The description content last gave (the default rounded box when none did).
    const MeshDescription& description() const { return description_; }

    void Reflect(FieldVisitor& v) override;

private:
    MeshPtr mesh_;
    bool owned_ = false;
    MeshDescription description_;
};

}  // namespace engine
