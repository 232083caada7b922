/*
 * Animates a whole percentage on the box picture and its caption. The settled and target values
 * drive it: while they differ, Update draws a blend of them, then settles on the target and runs
 * the callback. Init makes them equal, which also ends a running animation without its callback.
 */
#include "game/ui/BoxPresenter.h"

#include <algorithm>
#include <cmath>

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "game/ui/BoxText.h"
#include "game/ui/BoxView.h"

TUBULA_REGISTER_COMPONENT(BoxPresenter)

void BoxPresenter::Init(int value) {
    _currentUnlockedValue = _targetUnlockedValue = value;
    Show(static_cast<float>(value));
}

void BoxPresenter::SetTargetUnlockedValue(int value, std::function<void()> onAnimationFinish) {
    // The settled value stays as the starting point. If the target equals it, Update returns early
    // and the callback does not run.
    _targetUnlockedValue = value;
    _animationStartTime = engine::Time::time();
    _onAnimationFinish = std::move(onAnimationFinish);
}

void BoxPresenter::OnBoxUnlocked() { Init(0); }

void BoxPresenter::Update() {
    if (_currentUnlockedValue == _targetUnlockedValue) return;
    const float now = engine::Time::time();
    if (now < _animationStartTime + _animationDuration) {
        // From 20 to 40 over 1 second, 0.25 seconds in: t is 0.25 and 25 is shown.
        const float t = std::clamp((now - _animationStartTime) / _animationDuration, 0.0f, 1.0f);
        Show(static_cast<float>(_currentUnlockedValue) + static_cast<float>(_targetUnlockedValue - _currentUnlockedValue) * t);
        return;
    }
    Show(static_cast<float>(_targetUnlockedValue));
    _currentUnlockedValue = _targetUnlockedValue;
    if (_onAnimationFinish) _onAnimationFinish();
}

void BoxPresenter::Show(float value) {
    if (auto* view = _boxView.Get()) view->Fill(value / 100.0f);
    // Halves go to the even neighbour, as the platform's rounding does.
    if (auto* text = _boxText.Get()) text->Set(static_cast<int>(std::nearbyint(value)));
}

void BoxPresenter::Reflect(engine::FieldVisitor& v) {
    v.Field("_boxView", _boxView);
    v.Field("_boxText", _boxText);
    v.Field("_animationDuration", _animationDuration);
}
