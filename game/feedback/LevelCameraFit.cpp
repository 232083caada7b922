#include "game/feedback/LevelCameraFit.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/CameraFit.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasScaler.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/tube/BoardEdges.h"

namespace {

// The interface's pixels per reference pixel on this screen, as the scene's canvas scales.
float InterfaceScale(int width, int height) {
    const engine::Vector2 screen{float(width), float(height)};
    if (const auto* scaler = engine::FindObjectOfType<engine::ui::CanvasScaler>()) return scaler->ScaleFactorFor(screen);
    // Without a canvas scaler the reference is 1080 by 1920 and the smaller ratio wins: a 1080 by
    // 2400 screen gives min(1, 1.25) = 1.
    return std::min(screen.x / 1080.0f, screen.y / 1920.0f);
}

}  // namespace

void LevelCameraFit::Awake() {
    if (!_levelManager) _levelManager.Reset(engine::FindObjectOfType<LevelManager>());
    if (LevelManager* manager = _levelManager.Get())
        _levelLoaded = manager->OnLevelLoaded.Add([this] { LevelManager_OnLevelLoaded(); });
    else
        engine::LogError("LevelCameraFit on '", gameObject()->name(), "': no LevelManager to follow");
}

// A level loaded before this woke is fitted too.
void LevelCameraFit::Start() {
    // When the load event has already come between Awake and Start, hasBounds_ is set and the
    // level is not measured twice.
    if (!hasBounds_ && _levelManager && _levelManager->CurrentLevel()) FitLevel();
}

// The manager may outlive this component to the end of the frame.
void LevelCameraFit::OnDestroy() { _levelLoaded.Reset(); }

void LevelCameraFit::LateUpdate() {
    // Fit records the size only when it succeeds, so after a first fit that found no main camera
    // the stored size is still 0 by 0 and the next frame tries again.
    if (hasBounds_ && (engine::Camera::pixelWidth() != fittedWidth_ || engine::Camera::pixelHeight() != fittedHeight_))
        Fit();
}

void LevelCameraFit::LevelManager_OnLevelLoaded() { FitLevel(); }

bool LevelCameraFit::BoundsOf(const Level& level, int ignoredLayers, engine::Bounds& out) {
    bool any = false;
    auto add = [&](const engine::Bounds& b) {
        if (any) {
            out.Encapsulate(b);
        } else {
            out = b;
            any = true;
        }
    };
    engine::Bounds b;
    for (const engine::Renderer* r : level.gameObject()->GetComponentsInChildren<engine::Renderer>())
        if (r->enabled() && r->GetWorldBounds(b)) add(b);
    for (const engine::Collider* c : level.gameObject()->GetComponentsInChildren<engine::Collider>())
        if (c->enabled() && !c->isTrigger() && !(ignoredLayers & (1 << c->gameObject()->layer())) && !BoardEdges::IsEdge(*c))
            add(c->bounds());
    return any;
}

bool LevelCameraFit::FitLevel() {
    const Level* level = _levelManager ? _levelManager->CurrentLevel() : nullptr;
    // When nothing is found bounds_ still holds the old box, so hasBounds_ must be checked before
    // reading it.
    hasBounds_ = level && BoundsOf(*level, _ignoredLayers, bounds_);
    if (level && !hasBounds_) engine::LogWarning("LevelCameraFit: level ", level->Number(), " shows nothing to fit");
    return Fit();
}

bool LevelCameraFit::Fit() {
    // The camera that showed the level when it was first fitted: while the hat box's stage
    // camera stands in as the main one, a new screen size must not move the stage's.
    if (!_camera) _camera.Reset(engine::Camera::main());
    engine::Camera* camera = _camera.Get();
    if (!hasBounds_ || !camera) return false;
    const int w = engine::Camera::pixelWidth(), h = engine::Camera::pixelHeight();
    const float uiScale = InterfaceScale(w, h);
    engine::CameraFit fit;
    fit.rotation = camera->transform()->rotation();
    fit.fieldOfView = camera->fieldOfView();
    fit.nearPlane = camera->nearClipPlane();
    fit.margin = _margin;
    fit.clearTop = engine::CameraFit::BandShare(_reserveTop, uiScale, h);
    fit.clearBottom = engine::CameraFit::BandShare(_reserveBottom, uiScale, h);
    camera->transform()->SetPosition(fit.Fit(bounds_.min, bounds_.max, camera->aspect()));
    fittedWidth_ = w;
    fittedHeight_ = h;
    return true;
}

void LevelCameraFit::Reflect(engine::FieldVisitor& v) {
    v.Field("_levelManager", _levelManager);
    v.Field("_margin", _margin);
    v.Field("_reserveTop", _reserveTop);
    v.Field("_reserveBottom", _reserveBottom);
    v.Field("_ignoredLayers", _ignoredLayers);
}

TUBULA_REGISTER_COMPONENT(LevelCameraFit)
