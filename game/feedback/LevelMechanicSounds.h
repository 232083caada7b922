#pragma once
// Binds the sounds of the loaded level's mechanics: every bridge lane's constrainer plays the
// bridge sounds as a head comes on and goes off, every block's noticeable slide plays the
// movement sound and every bar's change of turning direction the rotation sound. The
// mechanics live below this folder and only raise events; this scene component hears them,
// binding again on each level load.
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

class BridgeSounds;
class InteractableSounds;
class LevelManager;

class LevelMechanicSounds : public engine::Component {
public:
    // Set-up for code-built scenes (tests), before Awake.
    void SetUp(LevelManager* manager, BridgeSounds* bridge, InteractableSounds* obstacles);
    // Binds to the mechanics under `level` (OnLevelLoaded does this for the current level).
    void BindTo(engine::GameObject* level);

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    engine::Ref<LevelManager> _levelManager;
    engine::Ref<BridgeSounds> _bridgeSounds;
    engine::Ref<InteractableSounds> _interactableSounds;
    engine::Subscription _loaded;
    std::vector<engine::Subscription> _bindings;
};
