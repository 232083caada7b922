#include "engine/scene/CameraSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

CameraSystem* CameraSystem::Current() {
    Engine* engine = Engine::TryCurrent();
    return engine ? &engine->GetSystem<CameraSystem>() : nullptr;
}

void CameraSystem::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
}

void CameraSystem::SetSafeAreaInsets(const SafeAreaInsets& insets) {
    auto clean = [](float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; };
    insets_ = {clean(insets.left), clean(insets.top), clean(insets.right), clean(insets.bottom)};
}

SafeAreaInsets CameraSystem::safeAreaInsets() const {
    // Checked against the screen as it is now: a rotation may come after the insets.
    if (insets_.left + insets_.right > static_cast<float>(width_) * 0.5f ||
        insets_.top + insets_.bottom > static_cast<float>(height_) * 0.5f)
        return {};
    return insets_;
}

void CameraSystem::Enable(Camera* camera) {
    // Removing first keeps each camera listed once; enabling it again moves it to the end.
    Disable(camera);
    enabled_.push_back(camera);
}

void CameraSystem::Disable(Camera* camera) { std::erase(enabled_, camera); }

}  // namespace engine
