#include "game/controller/MainController.h"

#include <string>

#include "engine/base/FieldVisitor.h"
#include "engine/base/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/core/Statistics.h"
#include "game/economy/MoneyHandler.h"
#include "game/feedback/MyVibration.h"
#include "game/services/MyAdsManager.h"
#include "game/services/MyAnalyticsManager.h"
#include "game/share/SharedLevelWindow.h"
#include "game/shop/ShopWindow.h"
#include "game/ui/BoxShower.h"
#include "game/ui/BoxUICallbacks.h"
#include "game/ui/GameWindow.h"
#include "game/ui/LosingWindow.h"
#include "game/ui/MyButton.h"
#include "game/ui/SceneUI.h"
#include "game/ui/VictoryWindow.h"

TUBULA_REGISTER_COMPONENT(MainController)

using Corvanta::MyHapticTypes;
using Corvanta::MyVibration;
using Corvanta::Scripts::MyAds::MyAdsManager;
using Corvanta::Scripts::MyAnalytics::MyAnalyticsManager;

void MainController::Reflect(engine::FieldVisitor& v) {
    v.Field("sceneUI", sceneUI);
    v.Field("levelManager", levelManager);
    v.Field("confettiParticleSystem", confettiParticleSystem);
    v.Field("fireworksParticleSystem", fireworksParticleSystem);
    v.Field("_boxShower", _boxShower);
    v.Field("_boxCallbacks", _boxCallbacks);
    v.Field("_shopWindow", _shopWindow);
    v.Field("_sharedLevelWindow", _sharedLevelWindow);
}

void MainController::Awake() { engine::Time::SetTargetFrameRate(TargetFrameRate); }

void MainController::Start() {
    SceneUI* ui = sceneUI.Get();
    LevelManager* manager = levelManager.Get();
    auto wire = [this](MyButton* button, void (MainController::*handler)()) {
        if (button) _wiring.push_back(button->OnClick.Add([this, handler] { (this->*handler)(); }));
    };
    if (ui) {
        if (GameWindow* game = ui->GameWindow()) {
            wire(game->RestartButton(), &MainController::Restart);
            wire(game->SkipLevelButton(), &MainController::Skip);
        }
        if (VictoryWindow* victory = ui->VictoryWindow()) {
            wire(victory->ContinueButton(), &MainController::NextLevel);
            wire(victory->NextButton(), &MainController::NextLevel);
        }
        if (LosingWindow* losing = ui->LosingWindow()) wire(losing->RestartButton(), &MainController::Restart);
    }
    // The hat box's curtain scene ends in the next level, whether the hat was claimed or not.
    if (BoxShower* shower = _boxShower.Get()) {
        _wiring.push_back(shower->Claimed.Add([this] { NextLevel(); }));
        _wiring.push_back(shower->Skipped.Add([this] { NextLevel(); }));
    }
    if (BoxUICallbacks* box = _boxCallbacks.Get()) _wiring.push_back(box->BoxOpening.Add([this] { ShowParticles(); }));
    // A purchase in the shop is celebrated for a moment; leaving it shows the new look.
    if (ShopWindow* shop = _shopWindow.Get()) {
        _wiring.push_back(shop->Purchased.Add([this] { ShowOneShot(); }));
        wire(shop->ExitButton(), &MainController::ReloadLevel);
    }
    if (SharedLevelWindow* shared = _sharedLevelWindow.Get()) wire(shared->OwnLevelButton(), &MainController::OwnLevel);
    if (!manager) return;
    _wiring.push_back(manager->OnSharedLevelCompleted.Add([this] { SharedLevelCompleted(); }));
    _wiring.push_back(manager->OnLevelLoaded.Add([this] { LevelLoaded(); }));
    _wiring.push_back(manager->OnLevelCompleted.Add([this] { LevelCompleted(); }));
    _wiring.push_back(manager->OnLevelNotPassed.Add([this] { LevelNotPassed(); }));
    manager->LoadLevel();
}

void MainController::OnDestroy() {
    _wiring.clear();
    _progress.Reset();
}

void MainController::SubscribeProgress() {
    // Dropped before the lookup, so the old level's progress stops reaching the bar even when
    // there is no current level.
    _progress.Reset();
    Level* level = levelManager ? levelManager->CurrentLevel() : nullptr;
    if (!level) return;
    _progress = level->OnProgressUpdated.Add([this](LevelProgress progress) {
        // The window is looked up at each update, so the handler holds no pointer that could
        // outlive it.
        if (GameWindow* game = sceneUI ? sceneUI->GameWindow() : nullptr) game->UpdateProgressBar(progress);
    });
}

void MainController::UnsubscribeProgress() { _progress.Reset(); }

void MainController::LevelLoaded() {
    if (_oneShot) StopCoroutine(_oneShot);
    StopParticles();
    SubscribeProgress();
    if (BoxShower* shower = _boxShower.Get()) shower->Disable();
    if (SceneUI* ui = sceneUI.Get()) {
        if (auto* victory = ui->VictoryWindow()) victory->Enable(false);
        if (auto* game = ui->GameWindow()) game->Enable(true);
    }
    if (SharedLevelWindow* shared = _sharedLevelWindow.Get()) shared->Enable(false);
    // A shared level is no catalogue level: its own caption, and the analytics (whose level
    // counters are saved) hear nothing of it.
    if (levelManager && levelManager->IsPlayingSharedLevel()) {
        if (GameWindow* game = sceneUI ? sceneUI->GameWindow() : nullptr)
            if (engine::ui::Text* caption = game->CurrentLevelText()) caption->SetText(levelManager->SharedLevelCaption());
        return;
    }
    // The analytics know levels by their catalogue index; the player sees index + 1.
    MyAnalyticsManager::LevelStart(std::to_string(Statistics::CurrentLevelNumber()), "default", "easy");
}

// Progress is cut off before the windows change, so a late update cannot move the bar of a
// finished level.
void MainController::LevelCompleted() {
    UnsubscribeProgress();
    if (SceneUI* ui = sceneUI.Get()) {
        if (auto* game = ui->GameWindow()) game->Enable(false);
        if (auto* victory = ui->VictoryWindow()) victory->Enable(true);
    }
    MyVibration::Haptic(MyHapticTypes::Selection);
    MyAnalyticsManager::LevelWin(0);
    // A won level is celebrated for a moment; the next load stops it in any case.
    ShowOneShot();
}

void MainController::LevelNotPassed() {
    UnsubscribeProgress();
    if (SceneUI* ui = sceneUI.Get()) {
        if (auto* game = ui->GameWindow()) game->Enable(false);
        if (auto* losing = ui->LosingWindow()) losing->Enable(true);
    }
    MyVibration::Haptic(MyHapticTypes::Selection);
    MyAnalyticsManager::LevelFailed(0, 0);
}

void MainController::SharedLevelCompleted() {
    engine::Log("Shared level won");
    UnsubscribeProgress();
    if (SceneUI* ui = sceneUI.Get())
        if (auto* game = ui->GameWindow()) game->Enable(false);
    if (SharedLevelWindow* shared = _sharedLevelWindow.Get())
        shared->Show(levelManager ? levelManager->SharedLevelCode() : std::string(),
                     levelManager && levelManager->SharedLevelShareable());
    MyVibration::Haptic(MyHapticTypes::Selection);
    ShowOneShot();
}

void MainController::OwnLevel() {
    if (SharedLevelWindow* shared = _sharedLevelWindow.Get()) shared->Enable(false);
    if (LevelManager* manager = levelManager.Get()) {
        manager->LeaveSharedLevel();
        manager->LoadLevel();
    }
}

void MainController::Restart() {
    UnsubscribeProgress();
    if (SceneUI* ui = sceneUI.Get())
        if (auto* losing = ui->LosingWindow()) losing->Enable(false);
    if (!levelManager || !levelManager->IsPlayingSharedLevel()) MyAnalyticsManager::LevelRestart();
    MyAdsManager::InterstitialShow([this] { InterstitialClosed(); }, RestartPlacement);
}

void MainController::Skip() {
    MyAdsManager::RewardedShow(
        [this](bool rewarded) {
            // The callback may come much later, so the manager and level are looked up again here.
            // Without a reward the level simply goes on. Complete raises the level's own
            // completion event and does nothing if the level was finished in the meantime.
            if (!rewarded || !levelManager) return;
            if (Level* level = levelManager->CurrentLevel()) level->Complete();
        },
        SkipPlacement);
}

void MainController::NextLevel() {
    // Saved before the interstitial, so the save does not depend on the close callback arriving.
    MoneyHandler::SaveMoneyData();
    MyAdsManager::InterstitialShow([this] { InterstitialClosed(); }, NextLevelPlacement);
}

void MainController::ReloadLevel() {
    UnsubscribeProgress();
    if (SceneUI* ui = sceneUI.Get())
        if (auto* losing = ui->LosingWindow()) losing->Enable(false);
    if (LevelManager* manager = levelManager.Get()) manager->LoadLevel();
}

// Restart and NextLevel both end here and pass no level along; which one is loaded is up to the
// manager.
void MainController::InterstitialClosed() {
    if (LevelManager* manager = levelManager.Get()) manager->LoadLevel();
}

void MainController::Play(engine::ParticleSystem* particles) {
    if (!particles) return;
    // Stop leaves the object inactive, so it has to be activated before it can play. An effect
    // already running is not started over.
    particles->gameObject()->SetActive(true);
    if (!particles->isPlaying()) particles->Play();
}

void MainController::Stop(engine::ParticleSystem* particles) {
    if (!particles) return;
    particles->Stop(engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    particles->gameObject()->SetActive(false);
}

void MainController::ShowParticles() {
    // Until the next level: a win's three-second celebration still running must not end it.
    if (_oneShot) StopCoroutine(_oneShot);
    // Emptying the handle makes the next check skip a timer that has already been stopped.
    _oneShot = {};
    Play(confettiParticleSystem.Get());
    Play(fireworksParticleSystem.Get());
}

void MainController::StopParticles() {
    Stop(fireworksParticleSystem.Get());
    Stop(confettiParticleSystem.Get());
}

void MainController::ShowOneShot() {
    // This must precede StartCoroutine, because ShowParticles stops whatever _oneShot holds and
    // would end the new timer at once.
    ShowParticles();
    _oneShot = StartCoroutine(OneShot());
}

// Three one-second waits, then both effects are cleared. LevelLoaded or another ShowParticles call
// can stop it earlier.
engine::Coroutine MainController::OneShot() {
    for (int i = 0; i < 3; ++i) co_await engine::WaitForSeconds{1.0f};
    StopParticles();
}
