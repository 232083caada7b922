/*
 * Joins one level event and one click event to triggers on two animators. Awake subscribes to
 * level loads for the component's life; each load arms a subscription that serves a single
 * interaction, and that interaction starts the coroutine that waits to show the hint. Each
 * reference is tested where it is used, so a missing one skips its step.
 */
#include "game/ui/SkipLevelButtonContoller.h"

#include "engine/anim/Animator.h"
#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/core/LevelManager.h"
#include "game/input/ScreenClickSystem.h"
#include "game/input/ScreenClickZone.h"
#include "game/input/ScreenClickableSystem.h"

TUBULA_REGISTER_COMPONENT(SkipLevelButtonContoller)

const int SkipLevelButtonContoller::ShowHash = engine::anim::Animator::StringToHash("Show");
const int SkipLevelButtonContoller::HideHash = engine::anim::Animator::StringToHash("Hide");
const int SkipLevelButtonContoller::RestartHash = engine::anim::Animator::StringToHash("Restart");

void SkipLevelButtonContoller::SetUp(LevelManager* levelManager, ScreenClickSystem* clicks,
                                     engine::anim::Animator* animator, engine::anim::Animator* textAnimator, int delay) {
    _levelManager.Reset(levelManager);
    _screenClickSystem.Reset(clicks);
    _animator.Reset(animator);
    _textAnimator.Reset(textAnimator);
    _delay = delay;
}

void SkipLevelButtonContoller::Awake() {
    if (LevelManager* m = _levelManager.Get()) _loaded = m->OnLevelLoaded.Add([this] { LevelLoaded(); });
}

void SkipLevelButtonContoller::OnDestroy() {
    _loaded.Reset();
    _interaction.Reset();
}

void SkipLevelButtonContoller::LevelLoaded() {
    // Armed again on each load, because Interacted drops this subscription after one use.
    if (ScreenClickSystem* clicks = _screenClickSystem.Get())
        _interaction = clicks->UserInteracted.Add([this] { Interacted(); });
    // Without this, a 10-second wait begun 4 seconds before the load would end 6 seconds into the
    // new level and show the hint there.
    StopAllCoroutines();
    if (engine::anim::Animator* hint = _textAnimator.Get()) hint->gameObject()->SetActive(false);
    if (engine::anim::Animator* a = _animator.Get()) a->SetTrigger(ShowHash);
}

void SkipLevelButtonContoller::Interacted() {
    // Letting go first makes this a one-shot: later interactions on the same level start no second
    // wait.
    _interaction.Reset();
    if (engine::anim::Animator* a = _animator.Get()) a->SetTrigger(HideHash);
    StartCoroutine(HintLater());
}

engine::Coroutine SkipLevelButtonContoller::HintLater() {
    co_await engine::WaitForSeconds{static_cast<float>(_delay)};
    if (engine::anim::Animator* hint = _textAnimator.Get()) {
        // LevelLoaded switched this object off, so it is made active before its animator gets the
        // trigger.
        hint->gameObject()->SetActive(true);
        hint->SetTrigger(RestartHash);
    }
}

void SkipLevelButtonContoller::Reflect(engine::FieldVisitor& v) {
    v.Field("_levelManager", _levelManager);
    v.Field("_screenClickSystem", _screenClickSystem);
    v.Field("_animator", _animator);
    v.Field("_textAnimator", _textAnimator);
    v.Field("_delay", _delay);
}
