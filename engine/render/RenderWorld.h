#pragma once
// The registry of everything drawn in an engine, and the CPU half of a frame: culling
// against the camera's frustum, instance batching, skinning palettes (or CPU skinning), blob shadows and the
// back-to-front order of transparent draws. The GL renderer draws what Prepare returns.
#include <vector>

#include "engine/render/FrameBuilder.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Engine.h"

namespace engine {

class Camera;
class Light;
class Renderer;

// Ambient light and the ground that receives blob shadows.
struct RenderSettings {
    Color ambientSky{0.74f, 0.76f, 0.86f, 1};
    Color ambientGround{0.6f, 0.55f, 0.55f, 1};
    Vector3 shadowPlanePoint{0, 0, 0};
    Vector3 shadowPlaneNormal{0, 0, -1};  // toward the side objects float on
    Color shadowColor{0.24f, 0.22f, 0.36f, 0.6f};  // alpha is the darkest blob
    float shadowFadeHeight = 4.0f;  // blobs vanish at this height above the ground
    bool shadows = true;
};

class RenderWorld : public EngineSystem {
public:
    // The host draws it after the frame; the frame itself runs nothing here.
    FrameSlot RunsAt() const override { return {FramePhase::None, 0}; }
    ~RenderWorld() override;

    void Add(Renderer* r);
    void Remove(Renderer* r);
    void AddLight(Light* l);
    void RemoveLight(Light* l);
    const std::vector<Renderer*>& renderers() const { return renderers_; }

    RenderSettings& settings() { return settings_; }
    // Skinned meshes as bone palettes for the vertex shader, or skinned on the CPU.
    void SetSkinningOnGpu(bool onGpu) { builder_.SetSkinningOnGpu(onGpu); }

    // Builds the frame seen by camera into out (whose buffers are reused).
    void Prepare(const CameraView& camera, RenderFrame& out);

    // The view of a scene camera for a target of the given aspect (width / height).
    static CameraView ViewOf(const Camera& camera, float aspect);

private:
    // The blob under box, if it throws one.
    bool PlaceShadow(const Bounds& box, const LightData& light, InstanceData& blob) const;
    // The renderer's blob for its box, placed anew only when the box or the set-up changed.
    void AddShadow(Renderer& r, bool sameBox, const Bounds& box, const LightData& light, RenderFrame& out) const;
    // Counts changes of what places the shadows (settings and light): a renderer's cached
    // blob is good while its box and this stay the same.
    std::uint64_t ShadowSetup(const LightData& light);

    struct ShadowInputs {
        RenderSettings settings;
        Vector3 lightDirection{0};
    };
    ShadowInputs shadowInputs_;
    std::uint64_t shadowSetup_ = 0;
    // Counts changes of the camera's view-projection between Prepare calls.
    Matrix4x4 lastViewProjection_{0.0f};
    std::uint64_t view_ = 0;

    std::vector<Renderer*> renderers_;
    std::vector<Light*> lights_;
    RenderSettings settings_;
    FrameBuilder builder_;
};

}  // namespace engine
