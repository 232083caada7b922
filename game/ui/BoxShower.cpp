#include "game/ui/BoxShower.h"

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/base/FieldVisitor.h"
#include "engine/data/Instantiate.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "game/economy/Box.h"
#include "game/economy/BoxSystem.h"
#include "game/economy/HatData.h"
#include "game/economy/HatDatabase.h"
#include "game/services/MyAdsManager.h"
#include "game/ui/AdButtonLook.h"
#include "game/ui/MyButton.h"

TUBULA_REGISTER_COMPONENT(BoxShower)

using Corvanta::Scripts::MyAds::MyAdsManager;

void BoxShower::Awake() {
    if (MyButton* claim = _claimButton.Get()) _claimClick = claim->OnClick.Add([this] { OnClaimClick(); });
    if (MyButton* skip = _skipButton.Get()) _skipClick = skip->OnClick.Add([this] { OnSkipClick(); });
    if (engine::anim::Animator* curtains = _curtainsAnimator.Get()) {
        // The names must match the events raised by the curtain clips; without them the sequence
        // stops after Show.
        _curtainsShut = curtains->ClipEvent("OnStartAnimationFinish").Add([this] { OnStartAnimationFinish(); });
        _curtainsOpen = curtains->ClipEvent("OnEndAnimationFinish").Add([this] { OnEndAnimationFinish(); });
    }
}

void BoxShower::OnDestroy() {
    _claimClick.Reset();
    _skipClick.Reset();
    _curtainsShut.Reset();
    _curtainsOpen.Reset();
}

void BoxShower::Update() {
    if (engine::Transform* hat = _hat.Get()) {
        const engine::Vector3 e = hat->localEulerAngles();
        // Turns the holder rather than the hat, so a hat placed in it turns along. At 30 degrees a
        // second a full turn takes 12 seconds, whatever the frame rate.
        hat->SetLocalEulerAngles({e.x, e.y + HatTurnDegreesPerSecond * engine::Time::deltaTime(), e.z});
    }
}

void BoxShower::Show() {
    if (auto* curtains = _curtainsAnimator.Get()) curtains->SetTrigger("Start");
    SetButtons(false, false);
}

// Runs while the curtains hide the view, so the hat and the camera change unseen. A missing box,
// database entry, template or holder is logged, and the curtains still open so that the player is
// not left behind them.
void BoxShower::OnStartAnimationFinish() {
    BoxSystem* boxes = _boxSystem.Get();
    Box* box = boxes ? boxes->CurrentBox() : nullptr;
    std::shared_ptr<HatData> hat = (box && _database) ? _database->Get(box->HatName()) : nullptr;
    if (hat && hat->Template() && _hat) {
        if (engine::GameObject* instance = engine::Instantiate(hat->Template(), _hat.Get()))
            for (int i = 0; i < instance->transform()->childCount(); ++i)
                instance->transform()->GetChild(i)->SetLocalScale({1, 1, 1});
    } else {
        engine::LogError("BoxShower: the box's hat cannot be shown");
    }
    UseCamera(true);
    if (auto* curtains = _curtainsAnimator.Get()) curtains->SetTrigger("End");
}

void BoxShower::OnEndAnimationFinish() {
    SetButtons(true, false);
    Invoke("ShowSkipButton", SkipButtonDelay, [this] { ShowSkipButton(); });
}

void BoxShower::ShowSkipButton() {
    // The claim button stands for "still waiting for a choice". If the player taps claim after 1
    // second, it is hidden when this runs at 2 seconds, so skip does not appear over the video.
    const bool claimShown = _claimButton && _claimButton->gameObject()->activeSelf();
    if (MyButton* skip = _skipButton.Get()) skip->gameObject()->SetActive(claimShown);
}

void BoxShower::OnClaimClick() {
    SetButtons(false, false);
    // The video's result can arrive after this component is destroyed, so the callback holds a Ref
    // and checks it instead of capturing this.
    engine::Ref<BoxShower> self(this);
    MyAdsManager::RewardedShow(
        [self](bool rewarded) {
            BoxShower* shower = self.Get();
            if (!shower) return;
            if (rewarded)
                shower->Claimed.Raise();
            else
                shower->SetButtons(true, true);
        },
        ClaimPlacement);
}

void BoxShower::OnSkipClick() {
    SetButtons(false, false);
    Skipped.Raise();
}

void BoxShower::RewardedLoaded(bool flag) { AdButtonLook::Apply(_claimButton.Get(), flag); }

void BoxShower::Disable() {
    UseCamera(false);
    if (engine::Transform* hat = _hat.Get())
        for (int i = 0; i < hat->childCount(); ++i) engine::Object::Destroy(hat->GetChild(i)->gameObject());
    // Without this, a skip button scheduled before the scene was closed would still get its turn
    // later.
    CancelInvoke("ShowSkipButton");
    SetButtons(false, false);
}

// The canvas follows the camera in use, so the buttons are drawn by the one that stays active.
void BoxShower::UseCamera(bool stage) {
    engine::Camera* main = _mainCamera.Get();
    engine::Camera* fake = _fakeCamera.Get();
    if (engine::ui::Canvas* gui = _gui.Get()) gui->SetWorldCamera(stage ? fake : main);
    if (main) main->gameObject()->SetActive(!stage);
    if (fake) fake->gameObject()->SetActive(stage);
}

void BoxShower::SetButtons(bool claim, bool skip) {
    if (MyButton* b = _claimButton.Get()) b->gameObject()->SetActive(claim);
    if (MyButton* b = _skipButton.Get()) b->gameObject()->SetActive(skip);
    // A button waking for the first time starts out pressable: tell it what is ready now.
    if (claim) RewardedLoaded(MyAdsManager::IsRewardedLoaded());
}

void BoxShower::Reflect(engine::FieldVisitor& v) {
    v.Field("_curtainsAnimator", _curtainsAnimator);
    v.Field("_mainCamera", _mainCamera);
    v.Field("_fakeCamera", _fakeCamera);
    v.Field("_hat", _hat);
    v.Field("_boxSystem", _boxSystem);
    v.Field("_database", _database);
    v.Field("_claimButton", _claimButton);
    v.Field("_skipButton", _skipButton);
    v.Field("_gui", _gui);
}
