#pragma once
// The screen and the enabled cameras of one running engine, so two engines (two tests, a
// tool beside the game) never see each other's cameras or screen size. Camera's static
// reads (Camera::main, pixelWidth) go to the current engine's system; with no engine running
// they see the reference screen and no camera.
#include <vector>

#include "engine/scene/Engine.h"

namespace engine {

class Camera;

class CameraSystem : public EngineSystem {
public:
    // Screen size and cameras, read by others; it runs nothing itself.
    FrameSlot RunsAt() const override { return {FramePhase::None, 0}; }
    static constexpr int kReferenceWidth = 1080, kReferenceHeight = 1920;

    // The system of the running engine, or null when none runs.
    static CameraSystem* Current();

    // Non-positive sizes are ignored.
    void SetScreenSize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    void Enable(Camera* camera);
    void Disable(Camera* camera);
    // Enabled cameras in the order they were enabled.
    const std::vector<Camera*>& enabled() const { return enabled_; }

private:
    int width_ = kReferenceWidth, height_ = kReferenceHeight;
    std::vector<Camera*> enabled_;
};

}  // namespace engine
