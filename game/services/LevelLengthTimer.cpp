/*
 * Keeps a count of seconds that is driven by the level events of MyAnalyticsManager. A start event
 * sets the count to 0 and launches a coroutine that adds 1 per second; a finish event stops it.
 * The figure is static, so it can be read without a component.
 */
#include "game/services/LevelLengthTimer.h"

#include "engine/base/StaticState.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/services/MyAnalyticsManager.h"

namespace Corvanta::Scripts::MyAnalytics {

namespace {
float gValue = 0;
void ResetValue() { gValue = 0; }
const engine::StaticStateReset kReset("LevelLengthTimer", &ResetValue);
}  // namespace

float LevelLengthTimer::Value() { return gValue; }
void LevelLengthTimer::ResetState() { ResetValue(); }

void LevelLengthTimer::OnEnable() {
    _onStart = MyAnalyticsManager::OnLevelStart.Add([this] { LevelStarted(); });
    _onFinish = MyAnalyticsManager::OnLevelFinish.Add([this] { LevelFinished(); });
}

void LevelLengthTimer::OnDisable() {
    _onStart.Reset();
    _onFinish.Reset();
}

void LevelLengthTimer::LevelStarted() {
    // A level can start again without a finish; two running counts would add 2 per second.
    StopCoroutine(_count);
    gValue = 0;
    _count = StartCoroutine(Count());
}

void LevelLengthTimer::LevelFinished() { StopCoroutine(_count); }

engine::Coroutine LevelLengthTimer::Count() {
    for (;;) {
        co_await engine::WaitForSeconds{1.0f};
        gValue += 1;
    }
}

TUBULA_REGISTER_COMPONENT(LevelLengthTimer)

}  // namespace Corvanta::Scripts::MyAnalytics
