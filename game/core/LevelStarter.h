#pragma once
// Starts the first level of the game scene before the first frame and, once a level is
// completed, the next one after a short pause. The game controller takes both over (with its
// victory window in between) once it is in the scene.
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

class LevelManager;

class LevelStarter : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    void LevelManager_OnLevelCompleted();

    engine::Ref<LevelManager> _levelManager;
    engine::Subscription _levelCompleted;
    float _nextLevelDelay = 1.5f;  // seconds of game time to enjoy the finished level
};
