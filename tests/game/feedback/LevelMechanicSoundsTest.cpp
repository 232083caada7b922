#include "game/feedback/LevelMechanicSounds.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "game/core/Level.h"
#include "game/core/LevelContainer.h"
#include "game/core/LevelManager.h"
#include "game/input/Draggable.h"
#include "game/input/Rotatable.h"
#include "game/tube/TubeMovementConstrainer.h"
#include "tests/game/feedback/FeedbackScene.h"

namespace {

// The real game scene on a catalogue level found by its file, its mechanics' events raised
// as a tube or a finger would raise them.
class LevelMechanicSoundsTest : public feedbacktest::FeedbackScene {
protected:
    void LoadFile(const std::string& file) {
        auto container = LevelContainer::Load();
        ASSERT_TRUE(container);
        int index = -1;
        // Turns the file into the index Load needs, so the tests don't depend on the catalogue's
        // order; -1 means not found.
        for (std::size_t i = 0; i < container->Levels().size(); ++i)
            if (container->Levels()[i]->assetPath() == file) index = static_cast<int>(i);
        ASSERT_GE(index, 0) << file;
        Load(index);
        // Lets a sound still running after the load end first, for at most 240 frames.
        ctx.StepUntil([&] { return !Playing("SelectionAudio"); }, 240);
        level = manager->CurrentLevel()->gameObject();
    }
    // A missing object or source counts as not playing.
    bool Playing(const char* source) {
        engine::AudioSource* s = Source(source);
        return s && s->isPlaying();
    }
    // Hides the base class's level() method, hence the way through the manager in LoadFile.
    engine::GameObject* level = nullptr;
};

TEST_F(LevelMechanicSoundsTest, AHeadComingOnAndGoingOffABridgeLanePlaysTheBridgeSounds) {
    LoadFile("levels/Level22.json");  // a bridge
    auto lanes = level->GetComponentsInChildren<TubeMovementConstrainer>();
    ASSERT_FALSE(lanes.empty());
    lanes[0]->HeadEntered.Raise(nullptr);
    EXPECT_TRUE(Playing("BridgeEnterAudio"));
    lanes.back()->HeadExited.Raise(nullptr);
    EXPECT_TRUE(Playing("BridgeExitAudio"));
}

TEST_F(LevelMechanicSoundsTest, ABlocksSlidePlaysTheMovementSound) {
    LoadFile("levels/Level24.json");  // a block
    Draggable* block = level->GetComponentInChildren<Draggable>();
    ASSERT_TRUE(block);
    block->Slid.Raise(block);
    EXPECT_TRUE(Playing("ObstacleMoveAudio"));
}

TEST_F(LevelMechanicSoundsTest, ABarTurningTheOtherWayPlaysTheRotationSound) {
    LoadFile("levels/Level27.json");  // a bar
    Rotatable* bar = level->GetComponentInChildren<Rotatable>();
    ASSERT_TRUE(bar);
    bar->TurnDirectionChanged.Raise(bar);
    EXPECT_TRUE(Playing("ObstacleTurnAudio"));
}

}  // namespace
