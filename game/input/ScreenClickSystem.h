#pragma once
// The pointer router: offers every press and drag of the touch surface to the input systems
// in priority order until one claims it, then tells the systems behind the claimer to let go.
// Releases reach every system.
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEventData.h"

class LevelManager;
class ScreenClickZone;
class ScreenClickableSystem;
class TutorialPointerListener;

class ScreenClickSystem : public engine::Component {
public:
    // A press or a drag was claimed by a system.
    engine::Event<> UserInteracted;

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& v) override;

    // Set-up for code-built scenes (tests, tools), before Awake.
    void SetClickZone(ScreenClickZone* zone) { _clickZone.Reset(zone); }
    void AddSystem(ScreenClickableSystem* system) { _systems.emplace_back(system); }

    void OnPointerDown(engine::ui::PointerEventData& e);
    void OnDrag(engine::ui::PointerEventData& e);
    void OnPointerUp(engine::ui::PointerEventData& e);

private:
    void OnLevelLoaded();
    void ReleaseAfter(std::size_t claimer, engine::ui::PointerEventData& e);
    // Where the level's tutorial script hears claimed drags and every release; presses are
    // never passed on.
    void TutorialDrag(engine::ui::PointerEventData& e);
    void TutorialPointerUp(engine::ui::PointerEventData& e);

    engine::Ref<ScreenClickZone> _clickZone;
    std::vector<engine::Ref<ScreenClickableSystem>> _systems;
    engine::Ref<LevelManager> _levelManager;
    // The loaded level's tutorial script, or none.
    engine::Ref<TutorialPointerListener> _tutorialLevel;
    engine::Ref<engine::Component> _boundZone;
    engine::Subscription _down, _up, _drag, _loaded;
};
