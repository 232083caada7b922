#pragma once
// Ties the level flow to the windows and the advertising and analytics services: wires the
// windows' buttons, starts the first level, switches windows as levels load and finish,
// and leaves a level three ways: restart (after an interstitial), skip (paid with a
// rewarded video, counted as a win) and next level after a win (after an interstitial).
// It also owns the celebration particles.
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/time/Coroutine.h"
#include "game/core/LevelProgress.h"

class BoxShower;
class BoxUICallbacks;
class LevelManager;
class SceneUI;
class SharedLevelWindow;
class ShopWindow;
namespace engine {
class ParticleSystem;
}

class MainController : public engine::Component {
public:
    static constexpr int TargetFrameRate = 60;
    static constexpr const char* RestartPlacement = "game screen btn restart game";
    static constexpr const char* NextLevelPlacement = "win screen btn nextLevel";
    static constexpr const char* SkipPlacement = "game screen btn nextLevel";

    // Confetti and fireworks until the next level loads.
    void ShowParticles();
    // The same for three seconds.
    void ShowOneShot();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    void LevelLoaded();
    void LevelCompleted();
    void LevelNotPassed();
    // A shared level: won without counting anything; left for the player's own level.
    void SharedLevelCompleted();
    void OwnLevel();
    void Restart();
    void Skip();
    void NextLevel();
    // Leaving the shop: the same level again at once, without an interstitial or analytics.
    void ReloadLevel();
    void InterstitialClosed();
    void SubscribeProgress();
    void UnsubscribeProgress();
    void StopParticles();
    engine::Coroutine OneShot();
    static void Play(engine::ParticleSystem* particles);
    static void Stop(engine::ParticleSystem* particles);

    engine::Ref<SceneUI> sceneUI;
    engine::Ref<LevelManager> levelManager;
    engine::Ref<engine::ParticleSystem> confettiParticleSystem;
    engine::Ref<engine::ParticleSystem> fireworksParticleSystem;
    engine::Ref<BoxShower> _boxShower;
    engine::Ref<BoxUICallbacks> _boxCallbacks;
    engine::Ref<ShopWindow> _shopWindow;
    engine::Ref<SharedLevelWindow> _sharedLevelWindow;

    std::vector<engine::Subscription> _wiring;
    engine::Subscription _progress;
    engine::CoroutineHandle _oneShot;
};
