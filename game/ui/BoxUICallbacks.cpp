#include "game/ui/BoxUICallbacks.h"

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/core/LevelManager.h"
#include "game/economy/Box.h"
#include "game/economy/BoxSystem.h"
#include "game/ui/BoxPresenter.h"
#include "game/ui/BoxShower.h"
#include "game/ui/VictoryWindow.h"

TUBULA_REGISTER_COMPONENT(BoxUICallbacks)

// Made when the scene's objects are created, so these run before the game controller's own
// subscriptions (made before its first frame): a continue press settles the box before the
// next level is asked for.
void BoxUICallbacks::Awake() {
    _subscriptions.clear();
    VictoryWindow* victory = _victoryWindow.Get();
    BoxSystem* boxes = _boxSystem.Get();
    BoxShower* shower = _boxShower.Get();
    if (victory) {
        _subscriptions.push_back(victory->Rewarded.Add([this] { OnRewarded(); }));
        _subscriptions.push_back(victory->OnEnableAll.Add([this](bool enabled) {
            if (enabled)
                if (BoxSystem* b = _boxSystem.Get()) b->OnLevelCompleted();
        }));
    }
    if (shower) _subscriptions.push_back(shower->Claimed.Add([this] { OnClaim(); }));
    if (victory) _subscriptions.push_back(victory->Skipped.Add([this] { OnSkipped(); }));
    // The opened box shows empty once the curtain scene has taken the victory window's place:
    // until then the player sees the full box that earned the hat.
    if (victory) {
        _subscriptions.push_back(victory->BoxUnlocked.Add([this] { _emptyWhenHidden = true; }));
        _subscriptions.push_back(victory->OnEnableAll.Add([this](bool enabled) {
            if (enabled || !_emptyWhenHidden) return;
            _emptyWhenHidden = false;
            if (BoxPresenter* presenter = _boxPresenter.Get()) presenter->OnBoxUnlocked();
        }));
    }
    if (shower) _subscriptions.push_back(shower->Skipped.Add([this] { OnSkipped(); }));
    if (boxes) {
        _subscriptions.push_back(boxes->CurrentBoxChanged.Add([this] { OnCurrentBoxChanged(); }));
        _subscriptions.push_back(boxes->BoxUnlocked.Add([this] { _unlocked = true; }));
        _subscriptions.push_back(boxes->Loaded.Add([this] { OnBoxSystemLoaded(); }));
    }
    if (LevelManager* manager = _levelManager.Get()) _subscriptions.push_back(manager->OnLevelLoaded.Add([this] { _rewarded = false; }));
    _subscriptions.push_back(_onAnimationFinished.Add([this] { OnValueChangedAnimationFinished(); }));
}

void BoxUICallbacks::OnDestroy() {
    _subscriptions.clear();
    _nextButtonOnFinish.Reset();
}

// Uses Init, so the value appears at once and no finish callback follows that could offer a button
// or open a box.
void BoxUICallbacks::ShowCurrentValue() {
    BoxSystem* boxes = _boxSystem.Get();
    BoxPresenter* presenter = _boxPresenter.Get();
    if (boxes && presenter && boxes->CurrentBox()) presenter->Init(boxes->CurrentBox()->UnlockedValue());
}

void BoxUICallbacks::OnBoxSystemLoaded() { ShowCurrentValue(); }

void BoxUICallbacks::OnCurrentBoxChanged() {
    BoxSystem* boxes = _boxSystem.Get();
    BoxPresenter* presenter = _boxPresenter.Get();
    if (boxes && presenter && boxes->CurrentBox())
        presenter->SetTargetUnlockedValue(boxes->CurrentBox()->UnlockedValue(), [this] { OnAnimationFinished(); });
}

// Goes through an event so that the lasting listener from Awake and the one-shot one from
// OnRewarded hear the same finish.
void BoxUICallbacks::OnAnimationFinished() { _onAnimationFinished.Raise(); }

// A full box takes priority over the buttons. Otherwise the reward button is offered unless this
// level's reward was already taken.
void BoxUICallbacks::OnValueChangedAnimationFinished() {
    if (_unlocked) {
        OpenBox();
        return;
    }
    if (!_rewarded)
        if (VictoryWindow* victory = _victoryWindow.Get()) victory->ShowRewardButton();
}

void BoxUICallbacks::OpenBox() {
    if (VictoryWindow* victory = _victoryWindow.Get()) {
        // Buttons go first, so that nothing can be pressed during the delay before the curtain
        // scene.
        victory->DisableAllButtons();
        victory->OnBoxUnlocked();
    }
    BoxOpening.Raise();
    Invoke("ShowBoxAnimation", _boxOpeningDelay, [this] { ShowBoxAnimation(); });
}

void BoxUICallbacks::ShowBoxAnimation() {
    if (VictoryWindow* victory = _victoryWindow.Get()) victory->ShowBoxAnimation();
}

void BoxUICallbacks::OnRewarded() {
    // Set before the box system is told, so the animation that follows does not end by offering
    // the reward button again.
    _rewarded = true;
    if (VictoryWindow* victory = _victoryWindow.Get()) victory->DisableAllButtons();
    BoxSystem* boxes = _boxSystem.Get();
    if (!boxes) return;
    boxes->OnRewarded();
    // If the reward filled the box, no next button is prepared: the finished animation leads to
    // OpenBox instead.
    if (boxes->CurrentBox() && !boxes->CurrentBox()->IsUnlocked()) {
        // One shot: the next button once this animation is over.
        _nextButtonOnFinish = _onAnimationFinished.Add([this] {
            if (VictoryWindow* victory = _victoryWindow.Get()) victory->ShowNextButton();
            _nextButtonOnFinish.Reset();
        });
    }
}

void BoxUICallbacks::OnClaim() {
    if (BoxSystem* boxes = _boxSystem.Get()) boxes->ClaimBox();
    // Cleared so that a later animation does not open the claimed box again. ShowCurrentValue then
    // settles the presenter, dropping an animation the claim may have started.
    _unlocked = false;
    ShowCurrentValue();
}

void BoxUICallbacks::OnSkipped() {
    // Skips from the victory window and from the curtain scene both arrive here. Passing over a
    // partly filled box must not replace it, so its progress stays for the next level.
    if (_unlocked) {
        if (BoxSystem* boxes = _boxSystem.Get()) boxes->SetNextBox();
        _unlocked = false;
        ShowCurrentValue();
    }
}

void BoxUICallbacks::Reflect(engine::FieldVisitor& v) {
    v.Field("_levelManager", _levelManager);
    v.Field("_boxSystem", _boxSystem);
    v.Field("_victoryWindow", _victoryWindow);
    v.Field("_boxShower", _boxShower);
    v.Field("_boxPresenter", _boxPresenter);
    v.Field("_boxOpeningDelay", _boxOpeningDelay);
}
