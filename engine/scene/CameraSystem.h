#pragma once
// The screen and the enabled cameras of one running engine, so two engines (two tests, a
// tool beside the game) never see each other's cameras or screen size. Camera's static
// reads (Camera::main, pixelWidth) go to the current engine's system; with no engine running
// they see the reference screen and no camera.
#include <vector>

#include "engine/scene/Engine.h"

namespace engine {

class Camera;

// Pixels from each screen edge that a notch, a rounded corner or a home bar covers.
struct SafeAreaInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const SafeAreaInsets&) const = default;
};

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
    // Interfaces keep their elements inside the safe area; the cameras still draw the whole
    // screen. Negative or non-finite insets count as 0; insets that would leave less than half
    // the screen's width or height are not believed and count as none.
    void SetSafeAreaInsets(const SafeAreaInsets& insets);
    SafeAreaInsets safeAreaInsets() const;

    void Enable(Camera* camera);
    void Disable(Camera* camera);
    // Enabled cameras in the order they were enabled.
    const std::vector<Camera*>& enabled() const { return enabled_; }

private:
    int width_ = kReferenceWidth, height_ = kReferenceHeight;
    SafeAreaInsets insets_;
    std::vector<Camera*> enabled_;
};

}  // namespace engine
