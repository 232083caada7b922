#pragma once
// Draws the MeshFilter's mesh of its object with its first material, instanced together
// with every other renderer of the same mesh and material state.
#include "engine/render/Renderer.h"

namespace engine {

class MeshFilter;

class MeshRenderer : public Renderer {
public:
    bool GetWorldBounds(Bounds& out) const override;
    void Submit(FrameBuilder& frame) override;

private:
    MeshFilter* filter() const;
    mutable Ref<MeshFilter> filter_;
};

}  // namespace engine
