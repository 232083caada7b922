#pragma once
// The tubes' haptics: a light tick for every stretched or compressed piece, a failure knock
// when a head hits an obstacle or a tube. Bound again to the new tubes at every level load.
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

class LevelManager;

class TubeVibrations : public engine::Component {
public:
    void Awake() override;
    void Reflect(engine::FieldVisitor& v) override;
    void SetUp(LevelManager* levelManager);

private:
    void LevelManager_OnLevelLoaded();

    engine::Ref<LevelManager> _levelManager;
    engine::Subscription _levelLoaded;
    std::vector<engine::Subscription> _tubeEvents;
};
