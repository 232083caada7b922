#pragma once
// Draws a skinned mesh deformed by bone transforms: each vertex follows its (up to four)
// bones through bone.localToWorld * bindpose. Skinning happens on the CPU into one buffer
// per material state, so a whole tube costs one draw call.
//
// Content fields, besides the Renderer's: "mesh" (a MeshDescription, usually
// {"shape": "tubeSegment"}) and "bones" (["#tail", "#middle", "#head"]: objects or
// Transforms of the same file, in the mesh's bone order).
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/MeshDescription.h"
#include "engine/render/Renderer.h"

namespace engine {

class Transform;

class SkinnedMeshRenderer : public Renderer {
public:
    const MeshPtr& sharedMesh() const { return mesh_; }
    void SetSharedMesh(MeshPtr m) { mesh_ = std::move(m); }
    std::vector<Transform*> bones() const;
    void SetBones(const std::vector<Transform*>& bones);

    // One skinning matrix per bone (bone.localToWorld * bindpose); false when a bone is
    // missing or destroyed, or the mesh has fewer bind poses than bones are needed.
    bool GetBonePalette(std::vector<Matrix4x4>& out) const;

    bool GetWorldBounds(Bounds& out) const override;
    void Submit(FrameBuilder& frame) override;
    void Reflect(FieldVisitor& v) override;

private:
    MeshPtr mesh_;
    MeshDescription description_;
    std::vector<Ref<Transform>> bones_;
    mutable std::vector<Matrix4x4> palette_;  // reused between frames
};

}  // namespace engine
