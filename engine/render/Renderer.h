#pragma once
// The base of everything drawn: materials (shared, or the renderer's own copy made by
// material() on first use), blob-shadow casting, sorting order, and registration with the
// RenderWorld while enabled.
//
// Content fields: "materials" (a list of MaterialSlot entries), "castShadows",
// "sortingOrder".
#include <vector>

#include "engine/physics/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialSlot.h"
#include "engine/scene/Component.h"

namespace engine {

class RenderWorld;
class FrameBuilder;

class Renderer : public Component {
public:
    const MaterialPtr& sharedMaterial() const;
    void SetSharedMaterial(MaterialPtr m);
    const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<MaterialPtr> m);

    // The renderer's own instance of its first material, copied from the shared one the
    // first time it is asked for; later calls return the same instance.
    const MaterialPtr& material();
    void SetMaterial(MaterialPtr m) { SetSharedMaterial(std::move(m)); }
    const std::vector<MaterialPtr>& materials();

    bool castShadows() const { return castShadows_; }
    void SetCastShadows(bool v) { castShadows_ = v; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int v) { sortingOrder_ = v; }

    // World-space box for culling and shadows; empty renderers return false.
    virtual bool GetWorldBounds(Bounds& out) const = 0;
    // Hands this renderer's draws to the frame being built (it passed culling).
    virtual void Submit(FrameBuilder& frame) = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(FieldVisitor& v) override;

    // Position in RenderWorld's list, kept by RenderWorld.
    int registryIndex = -1;

private:
    friend class RenderWorld;
    std::vector<MaterialPtr> materials_;
    std::vector<bool> owned_;
    std::vector<MaterialSlot> materialSlots_;  // as content last gave them
    bool castShadows_ = true;
    int sortingOrder_ = 0;
    RenderWorld* world_ = nullptr;
};

}  // namespace engine
