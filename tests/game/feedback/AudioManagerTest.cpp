// The sound switch over the scene's audio sources, on the real scene.
#include "game/feedback/AudioManager.h"

#include <gtest/gtest.h>

#include "game/core/Settings.h"
#include "tests/game/feedback/FeedbackScene.h"

namespace {

using feedbacktest::FeedbackScene;

class AudioManagerTest : public FeedbackScene {
protected:
    // Looked up on each call, not kept, because a test may load the scene again and get another
    // manager.
    AudioManager* Manager() { return ctx.engine.FindObjectOfType<AudioManager>(); }
    // How many of the scene's sources (inactive ones too) are muted, and how many there are.
    std::pair<int, int> MutedOfAll() {
        int muted = 0, all = 0;
        for (engine::AudioSource* s : ctx.engine.FindObjectsOfType<engine::AudioSource>(true)) {
            ++all;
            // mute() is a bool and adds 1 for each muted source.
            muted += s->mute();
        }
        return {muted, all};
    }
    engine::AudioSource* AddSource(const std::string& name, engine::Transform* parent = nullptr) {
        auto* go = engine::GameObject::Create(name, parent);
        auto* s = go->AddComponent<engine::AudioSource>();
        // Keeps the added source from starting by itself; the tests need only its mute flag.
        s->SetPlayOnAwake(false);
        return s;
    }
};

TEST_F(AudioManagerTest, MutingStoresSoundOffAndMutesEverySourceInactiveOnesToo) {
    Load(0);
    engine::AudioSource* hidden = AddSource("Closed window sound");
    hidden->gameObject()->SetActive(false);
    Manager()->MuteAudio();
    // The default of -1 separates a stored 0 from a key that was never written.
    EXPECT_EQ(ctx.Store().GetInt(Settings::SOUND, -1), 0);
    EXPECT_FALSE(Settings::SoundEnabled());
    const auto [muted, all] = MutedOfAll();
    // Without a lower limit, a scene in which no sources were found would pass the next check as 0
    // equal to 0.
    EXPECT_GE(all, 11);
    EXPECT_EQ(muted, all);
    EXPECT_TRUE(hidden->mute());

    Manager()->UnmuteAudio();
    EXPECT_EQ(ctx.Store().GetInt(Settings::SOUND, -1), 1);
    EXPECT_EQ(MutedOfAll().first, 0);
}

TEST_F(AudioManagerTest, MutedSourcesStayMutedAcrossALevelLoadAndTheNewLevelsSourcesAreMutedToo) {
    Load(0);
    Manager()->MuteAudio();
    manager->LoadLevel();
    // A sound that comes with the new level (a bridge's, an obstacle's), there before the
    // level announces itself.
    ASSERT_NE(level(), nullptr);
    engine::AudioSource* levelSound = AddSource("Level sound", level()->transform());
    // The source came after MuteAudio and is still audible. It is muted in the following steps,
    // once the level has announced itself, so muting once is not enough.
    EXPECT_FALSE(levelSound->mute());
    ctx.Step(2);
    EXPECT_TRUE(levelSound->mute());
    const auto [muted, all] = MutedOfAll();
    EXPECT_EQ(muted, all);
}

TEST_F(AudioManagerTest, WithSoundOnALevelLoadLeavesEveryMuteAsItWas) {
    Load(0);
    engine::AudioSource* advert = AddSource("Muted by someone else");
    advert->SetMute(true);
    manager->LoadLevel();
    ctx.Step(2);
    EXPECT_TRUE(advert->mute());
    // Exactly one, the source muted by hand: with sound on, a level load neither clears that mute
    // nor adds others.
    EXPECT_EQ(MutedOfAll().first, 1);
}

TEST_F(AudioManagerTest, TheStoredSwitchDecidesAtStartUp) {
    struct Case {
        int stored;  // -1: no key
        bool muted;
    };
    // A missing key counts as on. A stored value has to be exactly 1 for sound, so 2 mutes just as
    // 0 does.
    const Case cases[] = {{-1, false}, {1, false}, {0, true}, {2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        if (c.stored < 0)
            ctx.Store().DeleteKey(Settings::SOUND);
        else
            ctx.Store().SetInt(Settings::SOUND, c.stored);
        // The scene is loaded after the key is written, since the switch is read at start-up.
        Load(0);
        const auto [muted, all] = MutedOfAll();
        EXPECT_EQ(muted, c.muted ? all : 0);
    }
}

}  // namespace
