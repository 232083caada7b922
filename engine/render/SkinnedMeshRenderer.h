#pragma once
// Draws a skinned mesh deformed by bone transforms: each vertex follows its (up to four)
// bones through bone.localToWorld * bindpose. The renderer hands its bone palette to the
// frame (skinned in the vertex shader, or on the CPU as the fallback). The palette and the
// bounds are kept while no bone moves and the mesh stays the same: a still segment costs
// its bones' version checks, and a moved one computes its palette once per frame.
//
// Content fields, besides the Renderer's: "mesh" (a MeshDescription, usually
// {"shape": "tubeSegment"}) and "bones" (["#tail", "#middle", "#head"]: objects or
// Transforms of the same file, in the mesh's bone order).
#include <cstdint>
#include <utility>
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
    // Brings palette_ and bounds_ up to date; false when there is no palette to draw.
    bool Refresh() const;

    mutable std::vector<Matrix4x4> palette_;
    mutable Bounds bounds_;
    mutable bool paletteValid_ = false;
    // What palette_ was made from: each bone and its version, the mesh and its version.
    mutable std::vector<std::pair<const Transform*, std::uint64_t>> boneVersions_;
    mutable const Mesh* paletteMesh_ = nullptr;
    mutable std::uint64_t paletteMeshVersion_ = 0;
    // Transform::LatestVersion() when the palette was last found current: while no transform
    // anywhere has moved since, there is nothing to check.
    mutable std::uint64_t checkedAt_ = 0;
};

}  // namespace engine
