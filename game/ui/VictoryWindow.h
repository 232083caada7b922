#pragma once
// The window after a won level: "LEVEL {0}" with the number just won, the extra-reward
// button (a rewarded video), continue and next. It always opens with every button hidden;
// whoever follows its opening (the hat box) decides which appear and when: the extra
// reward at once with continue 2 seconds later, the next button alone, or none.
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/time/Coroutine.h"
#include "game/ui/CanvasGroupBased.h"

class BoxShower;
class MyButton;
namespace engine::ui {
class Text;
}

class VictoryWindow : public CanvasGroupBased {
public:
    static constexpr float ContinueButtonDelay = 2.0f;
    static constexpr float BoxAnimationHideDelay = 2.0f;
    static constexpr const char* RewardedPlacement = "btn gift extra 20 percent";

    // The extra-reward video was watched to the end.
    engine::Event<> Rewarded;
    engine::Event<> BoxUnlocked;
    // The continue button was pressed.
    engine::Event<> Skipped;

    using CanvasGroupBased::Enable;
    void Enable(bool enabled) override;

    MyButton* ContinueButton() const { return continueButton.Get(); }
    MyButton* RewardedButton() const { return _rewardedButton.Get(); }
    MyButton* NextButton() const { return _nextButton.Get(); }
    engine::ui::Text* CompletedLevelNumberText() const { return completedLevelNumberText.Get(); }
    void SetShowDelay(float seconds) { showDelay = seconds; }

    void ShowNextButton();
    void ShowContinueButton();
    void ShowRewardButton();
    void DisableAllButtons();
    void OnBoxUnlocked();
    void ShowBoxAnimation();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& v) override;

protected:
    bool CoversBoard() const override { return true; }

private:
    engine::Coroutine ShowAfterDelay();
    engine::Coroutine ContinueAfterDelay();
    void ShowNow();
    void OnRewardedButtonClick();
    void OnContinueClick();
    void RewardedAvailable(bool available);
    static void SetButtonActive(MyButton* button, bool active);

    engine::Ref<MyButton> continueButton;
    engine::Ref<BoxShower> _boxShower;
    engine::Ref<MyButton> _rewardedButton;
    engine::Ref<MyButton> _nextButton;
    engine::Ref<engine::ui::Text> completedLevelNumberText;
    float showDelay = 0;
    engine::WaitForSeconds showDelayWPS{0};
    engine::CoroutineHandle _continueButtonSequence;
    engine::Subscription _rewardedClick, _continueClick, _rewarded;
};
