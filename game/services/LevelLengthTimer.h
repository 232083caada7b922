#pragma once
// Counts the whole seconds of game time since the last level start, for the analytics
// console lines. Starts at every level start, stops (keeping its figure) at a level's end.
#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace Corvanta::Scripts::MyAnalytics {

class LevelLengthTimer : public engine::Component {
public:
    static float Value();
    static void ResetState();

    void OnEnable() override;
    void OnDisable() override;

private:
    void LevelStarted();
    void LevelFinished();
    engine::Coroutine Count();

    engine::Subscription _onStart, _onFinish;
    engine::CoroutineHandle _count;
};

}  // namespace Corvanta::Scripts::MyAnalytics
