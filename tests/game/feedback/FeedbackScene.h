#pragma once
// The real game scene, headless, with the silent audio backend and a recording haptics
// backend, for the sound and haptics tests: the level's tubes raise their events by hand.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/StaticState.h"
#include "engine/scene/Camera.h"
#include "engine/services/Haptics.h"
#include "engine/services/HapticsRecorder.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/core/Statistics.h"
#include "game/input/TubeSelectionSystem.h"
#include "game/tube/Tube.h"
#include "tests/game/support/GameContext.h"

namespace feedbacktest {

class FeedbackScene : public ::testing::Test {
protected:
    FeedbackScene() {
        engine::ResetStaticState();
        haptics = static_cast<engine::HapticsRecorder*>(
            &engine::Haptics::SetBackend(std::make_unique<engine::HapticsRecorder>()));
    }
    ~FeedbackScene() override { engine::ResetStaticState(); }

    // The game scene with catalogue entry `levelIndex` loaded and started.
    void Load(int levelIndex = 0) {
        engine::Camera::SetScreenSize(1080, 1920);
        Statistics::SetCurrentLevelNumber(levelIndex);
        ASSERT_TRUE(ctx.LoadScene(1));
        ctx.Step(2);
        manager = ctx.engine.FindObjectOfType<LevelManager>();
        selection = ctx.engine.FindObjectOfType<TubeSelectionSystem>();
        ASSERT_TRUE(manager && manager->CurrentLevel() && selection);
        haptics->Clear();
    }
    Level* level() const { return manager->CurrentLevel(); }
    Tube* tube(std::size_t i = 0) const { return level()->Tubes().at(i); }

    engine::AudioSource* Source(const std::string& objectName) {
        auto* go = ctx.engine.FindGameObject(objectName);
        return go ? go->GetComponent<engine::AudioSource>() : nullptr;
    }
    engine::NullAudioBackend& audio() {
        return static_cast<engine::NullAudioBackend&>(ctx.engine.GetSystem<engine::AudioSystem>().backend());
    }

    gametest::GameContext ctx;
    engine::HapticsRecorder* haptics = nullptr;
    LevelManager* manager = nullptr;
    TubeSelectionSystem* selection = nullptr;
};

}  // namespace feedbacktest
