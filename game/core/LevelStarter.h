#pragma once
// Starts the first level of the game scene before the first frame. The game controller takes
// this over once it is in the scene.
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

class LevelManager;

class LevelStarter : public engine::Component {
public:
    void Start() override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    engine::Ref<LevelManager> _levelManager;
};
