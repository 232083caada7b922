#pragma once
// The player's sound switch over every audio source of the scene. Sources that come later
// with a level (bridges, obstacles) are muted at that level's load when the switch is off,
// so a player who turned sound off never hears a new level's sounds.
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

class LevelManager;

class AudioManager : public engine::Component {
public:
    // Stores the switch as off, then mutes every source.
    void MuteAudio();
    // Stores the switch as on, then unmutes every source.
    void UnmuteAudio();

    // Mutes or unmutes every source as the stored switch says.
    void Awake() override;
    void Reflect(engine::FieldVisitor& v) override;
    void SetUp(LevelManager* levelManager);

    static void SetAllMuted(bool muted);

private:
    void LevelManager_OnLevelLoaded();

    engine::Ref<LevelManager> _levelManager;  // optional
    engine::Subscription _levelLoaded;
};
