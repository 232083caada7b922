#include "engine/audio/AudioSource.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/data/Instantiate.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// The samples are all zero, since only their number matters: it sets how long the clip lasts.
AudioClipPtr Clip(double seconds) {
    return std::make_shared<AudioClip>("clip", std::vector<float>(static_cast<std::size_t>(seconds * AudioClip::kSampleRate)));
}

// Gives each test its own engine and a way to reach the backend behind the audio system.
class AudioSourceTest : public ::testing::Test {
protected:
    // A source with a half-second clip; not playing on its own.
    AudioSource* MakeSource(const char* name = "Speaker", double seconds = 0.5) {
        // Play on awake is on by default, so it is switched off before the clip is set and the
        // tests decide when playback starts.
        auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetClip(Clip(seconds));
        return source;
    }
    // The cast holds only while the system uses a null backend. The tests rely on a new engine
    // starting with one.
    NullAudioBackend& backend() { return static_cast<NullAudioBackend&>(engine_.GetSystem<AudioSystem>().backend()); }

    Engine engine_;
};

TEST_F(AudioSourceTest, IsPlayingFollowsTheClipLength) {
    AudioSource* source = MakeSource();
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // One frame short of the end: 29 / 60 s of a clip that lasts 30 / 60 s.
    engine_.RunFrames(29);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 29.0 / 60.0, 1e-4);
    engine_.RunFrames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PitchAndLoopChangeHowLongItPlays) {
    AudioSource* fast = MakeSource("Fast");
    fast->SetPitch(2.0f);
    AudioSource* looping = MakeSource("Looping");
    looping->SetLoop(true);
    fast->Play();
    looping->Play();
    // At double pitch half a second of sound takes 0.25 s, which is 15 frames, so this stops one
    // frame before the end.
    engine_.RunFrames(14);
    EXPECT_TRUE(fast->isPlaying());
    engine_.RunFrames(1);
    EXPECT_FALSE(fast->isPlaying());
    // The looping source has now run for 315 frames, more than ten times the length of its clip.
    engine_.RunFrames(300);
    EXPECT_TRUE(looping->isPlaying());
}

TEST_F(AudioSourceTest, SoundKeepsRealTimeWhenTheGameIsPaused) {
    AudioSource* source = MakeSource();
    Time::SetTimeScale(0.0f);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(backend().voiceCount(), 1u) << "the clip reached the backend";
    // Half a second of real time with no game time at all: the sound neither stops early nor
    // waits for the game to go on.
    engine_.RunFrames(29);
    EXPECT_TRUE(source->isPlaying());
    engine_.RunFrames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginning) {
    AudioSource* source = MakeSource();
    source->Play();
    engine_.RunFrames(20);
    source->Play();
    // 40 frames have passed since the first Play, more than the clip's 30, but only 20 since the
    // second. The voice count shows that the second Play replaced the first voice and did not add
    // another.
    engine_.RunFrames(20);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(backend().voiceCount(), 1u);
}

TEST_F(AudioSourceTest, StopAndPause) {
    AudioSource* source = MakeSource();
    source->Play();
    engine_.RunFrames(10);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // Longer than the whole clip, to show that paused time does not count. The 10 frames before
    // the pause and the 20 after it make up the clip's 30.
    engine_.RunFrames(100);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    engine_.RunFrames(19);
    EXPECT_TRUE(source->isPlaying());
    engine_.RunFrames(1);
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(backend().voiceCount(), 0u);
    source->UnPause();  // nothing paused: stays stopped
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, MutedSourceRunsSilently) {
    AudioSource* source = MakeSource();
    source->SetVolume(0.4f);
    source->Play();
    // Set while the voice is playing, so the change has to reach the backend at once. Mute is a
    // flag of its own and leaves the volume as it was, ready for unmuting.
    source->SetMute(true);
    EXPECT_TRUE(source->isPlaying());
    const VoiceSettings* heard = backend().SettingsOf(backend().lastVoice());
    ASSERT_NE(heard, nullptr);
    EXPECT_TRUE(heard->mute);
    EXPECT_FLOAT_EQ(heard->volume, 0.4f);
    // Settings made before playing travel with the next Play.
    source->Stop();
    source->SetVolume(7.0f);  // out of range: clamped
    // Starts a new voice, so the mute seen below must have been kept by the source, not by the old
    // voice.
    source->Play();
    const VoiceSettings* next = backend().SettingsOf(backend().lastVoice());
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->mute);
    EXPECT_FLOAT_EQ(next->volume, 1.0f);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheObjectBecomesActive) {
    GameObject* go = GameObject::Create("Ambience");
    // Made inactive first, so that the clip and the play-on-awake setting are in place before the
    // sources wake.
    go->SetActive(false);
    auto* eager = go->AddComponent<AudioSource>();
    eager->SetClip(Clip(0.5));
    auto* lazy = go->AddComponent<AudioSource>();
    lazy->SetPlayOnAwake(false);
    lazy->SetClip(Clip(0.5));
    EXPECT_FALSE(eager->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(eager->isPlaying());
    EXPECT_FALSE(lazy->isPlaying());
}

TEST_F(AudioSourceTest, DisabledSourceStopsLeavesFindAllAndRefusesToPlay) {
    AudioSource* a = MakeSource("A");
    AudioSource* b = MakeSource("B");
    AudioSource* c = MakeSource("C");
    // The list is in the order the sources were made.
    EXPECT_EQ(AudioSource::FindAll(), (std::vector<AudioSource*>{a, b, c}));

    a->Play();
    // Three ways to leave the list follow: an inactive object, a disabled component and a
    // destroyed object.
    a->gameObject()->SetActive(false);
    EXPECT_FALSE(a->isPlaying());
    b->SetEnabled(false);
    Object::DestroyImmediate(c->gameObject());
    EXPECT_TRUE(AudioSource::FindAll().empty());

    LogCapture log;
    b->Play();
    EXPECT_FALSE(b->isPlaying());
    EXPECT_TRUE(log.Contains("Can not play a disabled audio source (B)"));

    b->SetEnabled(true);
    // Enabling b puts it back, while a stays out because its object is still inactive.
    EXPECT_EQ(AudioSource::FindAll(), (std::vector<AudioSource*>{b}));
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheOldOne) {
    AudioSource* source = MakeSource();
    source->Play();
    // The old voice ends and the new clip does not start by itself; the caller has to call Play
    // again.
    source->SetClip(Clip(1.0));
    EXPECT_FALSE(source->isPlaying());
    source->SetClip(nullptr);
    source->Play();  // nothing to play: quietly not playing
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, NewBackendStopsWhatPlayedOnTheOldOne) {
    AudioSource* source = MakeSource();
    source->Play();
    auto fresh = std::make_unique<NullAudioBackend>();
    // Taken before the move, because the system owns the backend afterwards. It is not used once
    // the backend has been replaced again below.
    NullAudioBackend* raw = fresh.get();
    engine_.GetSystem<AudioSystem>().SetBackend(std::move(fresh));
    // The voice belonged to the old backend, so the source must not go on reporting that it plays.
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(&engine_.GetSystem<AudioSystem>().backend(), raw);
    source->Play();
    EXPECT_EQ(raw->voiceCount(), 1u);
    // An empty backend falls back to the silent one rather than leaving none.
    engine_.GetSystem<AudioSystem>().SetBackend(nullptr);
    EXPECT_EQ(engine_.GetSystem<AudioSystem>().backend().name(), "null");
}

// Sources come from content with a sound's name; the clip is made from content/sounds.
TEST_F(AudioSourceTest, PrefabSourceFindsItsSoundByName) {
    // The JSON library reads a brace list of pairs that start with a string as an object. The
    // extra braces around the component make an array with one object in it.
    auto prefab = std::make_shared<Prefab>(nlohmann::json{
        {"name", "Coin"},
        {"components",
         {{{"type", "AudioSource"}, {"clip", "coin"}, {"volume", 0.3}, {"loop", true}, {"playOnAwake", true}}}}});
    auto* source = Instantiate<AudioSource>(prefab);
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->clip(), nullptr);
    EXPECT_EQ(source->clip()->name(), "coin");
    EXPECT_FLOAT_EQ(source->volume(), 0.3f);
    EXPECT_TRUE(source->loop());
    EXPECT_TRUE(source->isPlaying());
    // The same sound is made once and shared.
    auto* twin = Instantiate<AudioSource>(prefab);
    // Compares the pointers, so an equal copy of the clip would not pass.
    EXPECT_EQ(twin->clip(), source->clip());
}

TEST_F(AudioSourceTest, PrefabWithAnUnknownSoundGivesASilentSource) {
    auto prefab = std::make_shared<Prefab>(
        nlohmann::json{{"name", "Ghost"}, {"components", {{{"type", "AudioSource"}, {"clip", "no_such_sound"}}}}});
    // Must exist before the prefab is instantiated, because play on awake looks the sound up
    // during that call.
    LogCapture log;
    auto* source = Instantiate<AudioSource>(prefab);
    // A missing sound costs only the sound: the object and its source are still made, with a null
    // clip.
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip(), nullptr);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains("no_such_sound.json: cannot open"));
}

// A scene's sounds are made when first heard: an enabled source that does not play on awake
// has not looked its sound up yet (an unknown one is reported only then).
TEST_F(AudioSourceTest, ASoundIsLookedUpWhenItFirstPlaysNotWhenItsSourceIsEnabled) {
    auto prefab = std::make_shared<Prefab>(nlohmann::json{
        {"name", "Later"}, {"components", {{{"type", "AudioSource"}, {"clip", "no_such_sound"}, {"playOnAwake", false}}}}});
    LogCapture log;
    auto* source = Instantiate<AudioSource>(prefab);
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(log.Contains("no_such_sound.json"));
    // The first Play triggers the lookup. Its failure is logged here and leaves the source
    // stopped, without an error for the caller.
    source->Play();
    EXPECT_TRUE(log.Contains("no_such_sound.json: cannot open"));
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace engine
