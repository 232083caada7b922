/*
 * Finds the object's mesh through a cached filter reference and adds it to the frame with its
 * material, colour and world matrix. Without a filter or a mesh, nothing is submitted.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/FrameBuilder.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"

namespace engine {

MeshFilter* MeshRenderer::filter() const {
    // Looked up again while the reference is empty, so a filter added later is still found.
    if (!filter_) filter_.Reset(GetComponent<MeshFilter>());
    return filter_.Get();
}

bool MeshRenderer::GetWorldBounds(Bounds& out) const {
    MeshFilter* f = filter();
    // On false, out is left untouched; a mesh without triangles counts as having no bounds.
    if (!f || !f->sharedMesh() || f->sharedMesh()->indices().empty()) return false;
    out = TransformBounds(f->sharedMesh()->bounds(), transform()->localToWorldMatrix());
    return true;
}

void MeshRenderer::Submit(FrameBuilder& frame) {
    MeshFilter* f = filter();
    if (!f || !f->sharedMesh()) return;
    const Material* m = frame.MaterialOrDefault(sharedMaterial().get());
    InstanceData inst;
    inst.model = transform()->localToWorldMatrix();
    inst.color = m->color();
    frame.AddMesh(f->sharedMesh().get(), m, m->mainTexture().get(), inst, sortingOrder());
}

}  // namespace engine

using engine::MeshRenderer;
TUBULA_REGISTER_COMPONENT(MeshRenderer)
