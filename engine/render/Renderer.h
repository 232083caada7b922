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
#include "engine/render/RenderTypes.h"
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
    // What RenderWorld last found for this renderer's box: its blob shadow, kept while the
    // box and the world's shadow set-up stay the same, and whether the camera saw it, kept
    // while the box and the camera stay the same.
    struct PrepareCache {
        Bounds box;
        std::uint64_t setup = 0;  // RenderWorld's shadow set-up the blob was made for; 0: none yet
        bool blob = false;        // false: no blob for that box (too high, below the ground)
        InstanceData data;
        std::uint64_t view = 0;   // RenderWorld's camera the visibility was found for; 0: none
        bool visible = false;
    };
    PrepareCache prepared_;
};

}  // namespace engine
