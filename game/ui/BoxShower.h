#pragma once
// The curtain scene of a full hat box: curtains close over the game, the box's hat is set
// on a turning stand seen through the stage camera, the curtains open on it, and the player
// claims it (a rewarded video) or, two seconds later, may skip it.
#include <memory>

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

class BoxSystem;
class HatDatabase;
class MyButton;
namespace engine {
class Camera;
class Transform;
namespace anim {
class Animator;
}
namespace ui {
class Canvas;
}
}  // namespace engine

class BoxShower : public engine::Component {
public:
    static constexpr const char* ClaimPlacement = "win screen btn claim gift";
    static constexpr float SkipButtonDelay = 2.0f;
    static constexpr float HatTurnDegreesPerSecond = 30.0f;

    engine::Event<> Claimed;
    engine::Event<> Skipped;

    // Closes the curtains (the stage is set when they are shut).
    void Show();
    // Back to the game: its camera, no hat on the stand, no buttons.
    void Disable();
    void RewardedLoaded(bool flag);
    // Called by the curtain animation when the curtains are shut, and when they are open again.
    void OnStartAnimationFinish();
    void OnEndAnimationFinish();

    MyButton* ClaimButton() const { return _claimButton.Get(); }
    MyButton* SkipButton() const { return _skipButton.Get(); }
    engine::Transform* HatHolder() const { return _hat.Get(); }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    void OnClaimClick();
    void OnSkipClick();
    void ShowSkipButton();
    void SetButtons(bool claim, bool skip);
    void UseCamera(bool stage);

    engine::Ref<engine::anim::Animator> _curtainsAnimator;
    engine::Ref<engine::Camera> _mainCamera;
    engine::Ref<engine::Camera> _fakeCamera;
    engine::Ref<engine::Transform> _hat;
    engine::Ref<BoxSystem> _boxSystem;
    std::shared_ptr<HatDatabase> _database;
    engine::Ref<MyButton> _claimButton;
    engine::Ref<MyButton> _skipButton;
    engine::Ref<engine::ui::Canvas> _gui;
    engine::Subscription _claimClick, _skipClick, _curtainsShut, _curtainsOpen;
};
