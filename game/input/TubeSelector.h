#pragma once
// Picks the tube under a tap: the tap is projected onto the ground and the first segment of
// an unconnected tube near that point is selected. Also selects the level's first tube when
// a level loads.
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/physics/LayerMask.h"
#include "game/input/ScreenClickableSystem.h"
#include "game/tube/LayersIds.h"

class LevelManager;
class TubeSelectionSystem;

class TubeSelector : public ScreenClickableSystem {
public:
    static constexpr float PickRayLength = 1000.0f;

    bool OnPointerDown(engine::ui::PointerEventData& e) override;

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& v) override;

    // Set-up for code-built scenes (tests, tools), before Awake.
    void SetUp(LevelManager* levelManager, TubeSelectionSystem* selection, engine::LayerMask groundLayerMask);

private:
    void OnLevelLoaded();

    engine::Ref<LevelManager> _levelManager;
    engine::Ref<TubeSelectionSystem> _tubeSelection;
    engine::LayerMask _groundLayerMask{1 << Corvanta::Utils::LayersIds::Ground};
    engine::Ref<LevelManager> _boundManager;
    engine::Subscription _loaded;
};
