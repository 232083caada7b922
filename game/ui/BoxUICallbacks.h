#pragma once
// Sequences the hat box with the victory window: the window's opening adds 20 percent and
// animates the box; then either the extra-reward button (continue two seconds later), or,
// for a full box, particles and, after _boxOpeningDelay, the curtain scene. A watched extra
// reward adds 20 more and leaves only the next button, or opens a box it filled.
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

class BoxPresenter;
class BoxShower;
class BoxSystem;
class LevelManager;
class VictoryWindow;

class BoxUICallbacks : public engine::Component {
public:
    // A full box is being opened: the game controller celebrates it (it sits above this
    // folder, so it listens rather than being called).
    engine::Event<> BoxOpening;

    bool Unlocked() const { return _unlocked; }
    bool Rewarded() const { return _rewarded; }

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    void OnRewarded();
    void OnClaim();
    void OnSkipped();
    void OnCurrentBoxChanged();
    void OnBoxSystemLoaded();
    void OnAnimationFinished();
    void OnValueChangedAnimationFinished();
    void OpenBox();
    void ShowBoxAnimation();
    void ShowCurrentValue();

    engine::Ref<LevelManager> _levelManager;
    engine::Ref<BoxSystem> _boxSystem;
    engine::Ref<VictoryWindow> _victoryWindow;
    engine::Ref<BoxShower> _boxShower;
    engine::Ref<BoxPresenter> _boxPresenter;
    float _boxOpeningDelay = 3;
    bool _unlocked = false;
    bool _rewarded = false;
    bool _emptyWhenHidden = false;  // the opened box waits for its window to go before showing 0
    engine::Event<> _onAnimationFinished;
    std::vector<engine::Subscription> _subscriptions;
    engine::Subscription _nextButtonOnFinish;
};
