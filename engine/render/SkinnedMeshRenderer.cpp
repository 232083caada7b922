/*
 * Computes one matrix per bone and uses the palette for both culling bounds and the skinned draw.
 * GetWorldBounds and Submit each rebuild it into the shared scratch vector palette_, so neither
 * depends on the other having run first.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/render/FrameBuilder.h"
#include "engine/render/Frustum.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"

namespace engine {

std::vector<Transform*> SkinnedMeshRenderer::bones() const {
    std::vector<Transform*> out;
    for (const auto& b : bones_) out.push_back(b.Get());
    return out;
}

void SkinnedMeshRenderer::SetBones(const std::vector<Transform*>& bones) {
    bones_.clear();
    for (Transform* b : bones) bones_.emplace_back(b);
}

bool SkinnedMeshRenderer::GetBonePalette(std::vector<Matrix4x4>& out) const {
    out.clear();
    // Bind poses are matched to bones by index, so there must be at least as many; extra ones are
    // ignored.
    if (!mesh_ || bones_.empty() || mesh_->bindposes().size() < bones_.size()) return false;
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        Transform* b = bones_[i].Get();
        // Leaves out partly filled, so callers must check the result before using it.
        if (!b) return false;
        out.push_back(b->localToWorldMatrix() * mesh_->bindposes()[i]);
    }
    return true;
}

bool SkinnedMeshRenderer::GetWorldBounds(Bounds& out) const {
    if (!mesh_ || !mesh_->isSkinned()) return false;
    if (!GetBonePalette(palette_)) return false;
    // Blended vertices lie in the hull of the mesh box moved by each bone.
    out = TransformBounds(mesh_->bounds(), palette_[0]);
    for (std::size_t i = 1; i < palette_.size(); ++i) out.Encapsulate(TransformBounds(mesh_->bounds(), palette_[i]));
    return true;
}

void SkinnedMeshRenderer::Submit(FrameBuilder& frame) {
    if (!mesh_ || !GetBonePalette(palette_)) return;
    const Material* m = frame.MaterialOrDefault(sharedMaterial().get());
    frame.AddSkinned(*mesh_, palette_, m, m->mainTexture().get(), m->color());
}

void SkinnedMeshRenderer::Reflect(FieldVisitor& v) {
    Renderer::Reflect(v);
    v.Field("mesh", description_);
    // Replaces the mesh only when content supplied a description, so one set through SetSharedMesh
    // survives other passes.
    if (description_.ConsumeRead()) SetSharedMesh(description_.SharedMesh());
    v.Field("bones", bones_);
}

}  // namespace engine

using engine::SkinnedMeshRenderer;
TUBULA_REGISTER_COMPONENT(SkinnedMeshRenderer)
