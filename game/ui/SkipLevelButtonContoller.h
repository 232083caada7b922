#pragma once
// The skip button's level-start prompt: it shows on every level load and leaves at the
// player's first interaction; `_delay` seconds after that interaction a hint starts playing
// over it. A new level cancels a hint still pending and hides one already playing.
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/time/Coroutine.h"

class LevelManager;
class ScreenClickSystem;
namespace engine::anim {
class Animator;
}

class SkipLevelButtonContoller : public engine::Component {
public:
    static const int ShowHash;
    static const int HideHash;
    static const int RestartHash;

    // Set-up for code-built scenes, before the component is created (tests, tools).
    void SetUp(LevelManager* levelManager, ScreenClickSystem* clicks, engine::anim::Animator* animator,
               engine::anim::Animator* textAnimator, int delay);

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    void LevelLoaded();
    void Interacted();
    engine::Coroutine HintLater();

    engine::Ref<LevelManager> _levelManager;
    engine::Ref<ScreenClickSystem> _screenClickSystem;
    engine::Ref<engine::anim::Animator> _animator;
    engine::Ref<engine::anim::Animator> _textAnimator;
    int _delay = 10;
    engine::Subscription _loaded, _interaction;
};
