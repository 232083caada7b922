/*
 * Keeps one engine's screen size and its list of enabled cameras.
 */
#include "engine/scene/CameraSystem.h"

#include <algorithm>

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

void CameraSystem::Enable(Camera* camera) {
    // Removing first keeps each camera listed once; enabling it again moves it to the end.
    Disable(camera);
    enabled_.push_back(camera);
}

void CameraSystem::Disable(Camera* camera) { std::erase(enabled_, camera); }

}  // namespace engine
