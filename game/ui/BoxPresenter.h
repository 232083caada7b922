#pragma once
// Shows the box's fill on the victory window and animates it, on game time and linearly,
// from the last settled value to a new one over _animationDuration seconds.
#include <functional>

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

class BoxText;
class BoxView;

class BoxPresenter : public engine::Component {
public:
    // Shows `value` at once; nothing animates.
    void Init(int value);
    // Animates from the settled value to `value`; `onAnimationFinish` runs when it arrives
    // (and stays set for later animations).
    void SetTargetUnlockedValue(int value, std::function<void()> onAnimationFinish);
    // The opened box shows empty at once.
    void OnBoxUnlocked();

    int CurrentUnlockedValue() const { return _currentUnlockedValue; }
    int TargetUnlockedValue() const { return _targetUnlockedValue; }
    void SetAnimationDuration(float seconds) { _animationDuration = seconds; }

    void Update() override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    void Show(float value);

    engine::Ref<BoxView> _boxView;
    engine::Ref<BoxText> _boxText;
    float _animationDuration = 1;
    int _currentUnlockedValue = 0;
    int _targetUnlockedValue = 0;
    float _animationStartTime = 0;
    std::function<void()> _onAnimationFinish;
};
