/*
 * Runs the window from opening to the press that answers it. Enable writes the caption and reaches
 * ShowNow, at once or after the show delay. ShowNow hides the buttons, and other code then reveals
 * them through the Show methods. Presses on continue and on the reward button leave as events, the
 * latter only once the ad has granted its reward. One handle holds the wait for the continue
 * button, so that it can be cancelled or restarted.
 */
#include "game/ui/VictoryWindow.h"

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/Statistics.h"
#include "game/services/MyAdsManager.h"
#include "game/ui/AdButtonLook.h"
#include "game/ui/BoxShower.h"
#include "game/ui/LevelCaption.h"
#include "game/ui/MyButton.h"

TUBULA_REGISTER_COMPONENT(VictoryWindow)

void VictoryWindow::Reflect(engine::FieldVisitor& v) {
    CanvasGroupBased::Reflect(v);
    v.Field("continueButton", continueButton);
    v.Field("_rewardedButton", _rewardedButton);
    v.Field("_nextButton", _nextButton);
    v.Field("completedLevelNumberText", completedLevelNumberText);
    v.Field("showDelay", showDelay);
    v.Field("_boxShower", _boxShower);
}

void VictoryWindow::Start() {
    // The wait is made from showDelay once, here, so a value given to SetShowDelay sets its length
    // only if it arrives before Start.
    showDelayWPS = engine::WaitForSeconds{showDelay};
    if (MyButton* rewarded = _rewardedButton.Get()) _rewardedClick = rewarded->OnClick.Add([this] { OnRewardedButtonClick(); });
    if (MyButton* next = continueButton.Get()) _continueClick = next->OnClick.Add([this] { OnContinueClick(); });
}

void VictoryWindow::OnDestroy() {
    _rewardedClick.Reset();
    _continueClick.Reset();
}

void VictoryWindow::OnEnable() { 
    // Paired with OnDisable, which hands the kept value back, so ad availability is followed only
    // while the window is enabled.
    _rewarded = Corvanta::Scripts::MyAds::MyAdsManager::RewardedEnable([this](bool a) { RewardedAvailable(a); });
}

void VictoryWindow::OnDisable() { Corvanta::Scripts::MyAds::MyAdsManager::RewardedDisable(_rewarded); }

void VictoryWindow::RewardedAvailable(bool available) {
    AdButtonLook::Apply(_rewardedButton.Get(), available);
    if (BoxShower* shower = _boxShower.Get()) shower->RewardedLoaded(available);
}

void VictoryWindow::Enable(bool enabled) {
    if (!enabled) {
        CanvasGroupBased::Enable(false);
        return;
    }
    // The counters advanced when the level was completed: one less is the level just won.
    if (engine::ui::Text* text = completedLevelNumberText.Get())
        text->SetText(LevelCaption::Format(Statistics::PlayerLevel() - 1));
    if (showDelay > 0)
        StartCoroutine(ShowAfterDelay());
    else
        ShowNow();
}

engine::Coroutine VictoryWindow::ShowAfterDelay() {
    co_await showDelayWPS;
    ShowNow();
}

void VictoryWindow::ShowNow() {
    // Hidden before the base class shows the window: in the other order, buttons turned on by a
    // listener during that call would be hidden again.
    DisableAllButtons();
    CanvasGroupBased::Enable(true);
}

void VictoryWindow::SetButtonActive(MyButton* button, bool active) {
    if (button) button->gameObject()->SetActive(active);
}

void VictoryWindow::DisableAllButtons() {
    SetButtonActive(continueButton.Get(), false);
    SetButtonActive(_rewardedButton.Get(), false);
    SetButtonActive(_nextButton.Get(), false);
    // A continue button still waiting out its delay would otherwise appear after the clearing, for
    // example beside the next button.
    if (_continueButtonSequence) StopCoroutine(_continueButtonSequence);
    _continueButtonSequence = {};
}

void VictoryWindow::ShowRewardButton() {
    SetButtonActive(_rewardedButton.Get(), true);
    // A button waking for the first time starts out pressable: tell it what is ready now.
    RewardedAvailable(Corvanta::Scripts::MyAds::MyAdsManager::IsRewardedLoaded());
    ShowContinueButton();
}

void VictoryWindow::ShowContinueButton() {
    // A repeated call restarts the wait: one made 1.5 seconds after the first brings the button
    // 3.5 seconds after that first call.
    if (_continueButtonSequence) StopCoroutine(_continueButtonSequence);
    _continueButtonSequence = StartCoroutine(ContinueAfterDelay());
}

engine::Coroutine VictoryWindow::ContinueAfterDelay() {
    co_await engine::WaitForSeconds{ContinueButtonDelay};
    SetButtonActive(continueButton.Get(), true);
}

void VictoryWindow::ShowNextButton() {
    DisableAllButtons();
    SetButtonActive(_nextButton.Get(), true);
}

void VictoryWindow::OnBoxUnlocked() { BoxUnlocked.Raise(); }

void VictoryWindow::ShowBoxAnimation() {
    if (BoxShower* shower = _boxShower.Get()) shower->Show();
    // Scheduled whether or not a box shower is set, so the window closes after the delay either
    // way.
    Invoke("Disable", BoxAnimationHideDelay, [this] { Enable(false); });
}

void VictoryWindow::OnRewardedButtonClick() {
    Corvanta::Scripts::MyAds::MyAdsManager::RewardedShow(
        [this](bool rewarded) {
            if (rewarded) Rewarded.Raise();
        },
        RewardedPlacement);
}

void VictoryWindow::OnContinueClick() { Skipped.Raise(); }
