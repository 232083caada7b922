#pragma once
// Fits the main camera to each level as it loads: the level's walls, board, tubes and exits
// (its renderers and solid colliders, but not the oversized floor the movement casts rays
// at) fill the screen with a margin, between the interface's bands at the top (caption) and
// bottom (buttons), on any screen shape. The camera keeps its own rotation and field of
// view from the scene; only its position moves. A new screen size refits the same level.
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/physics/Bounds.h"
#include "engine/scene/Component.h"
#include "game/tube/LayersIds.h"

class Level;
namespace engine {
class Camera;
}
class LevelManager;

class LevelCameraFit : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void Reflect(engine::FieldVisitor& v) override;

    // Takes the current level's bounds and fits the camera to them; false when there is no
    // level or nothing in it with bounds.
    bool FitLevel();
    // Places the main camera for the bounds last taken, on the screen as it is now; false
    // without bounds or a camera.
    bool Fit();
    bool HasBounds() const { return hasBounds_; }
    const engine::Bounds& LevelBounds() const { return bounds_; }

    // What a level shows: its enabled renderers and its solid colliders outside
    // `ignoredLayers` (but the invisible walls round the board), as one box; false when none
    // of them has bounds.
    static bool BoundsOf(const Level& level, int ignoredLayers, engine::Bounds& out);

private:
    void LevelManager_OnLevelLoaded();

    engine::Ref<LevelManager> _levelManager;
    engine::Ref<engine::Camera> _camera;  // the level's camera, taken at the first fit
    engine::Subscription _levelLoaded;
    float _margin = 0.4f;          // world units kept around the level
    float _reserveTop = 240.0f;    // reference pixels kept free at the top (caption, notch)
    float _reserveBottom = 160.0f; // and at the bottom (buttons, the home bar)
    int _ignoredLayers = 1 << Corvanta::Utils::LayersIds::Ground;  // the invisible floor

    engine::Bounds bounds_;
    bool hasBounds_ = false;
    int fittedWidth_ = 0, fittedHeight_ = 0;
};
