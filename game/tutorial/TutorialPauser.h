#pragma once
// Keeps the first hint of a freshly loaded tutorial level still while the consent pop-up is
// open, and starts it once the player has accepted.
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

class LevelManager;
namespace Tutorial {
class TutorialSystem;
}

class TutorialPauser : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    void OnLevelLoaded();

    engine::Ref<LevelManager> _levelManager;
    engine::Ref<Tutorial::TutorialSystem> _tutorial;
    engine::Subscription _loaded;
    engine::Subscription _accepted;
};
