/*
 * Makes tweens and adjusts them through their handles. Every factory here builds a PropertyTween,
 * gives it the runner's default ease and adds it to the current TweenRunner, so it plays without a
 * further call. The setters write to the shared core and return the handle for chaining.
 */
#include "engine/anim/Tween.h"

#include "engine/anim/TweenRunner.h"
#include "engine/scene/Transform.h"

namespace engine::anim {

Tween Tween::Property(Object* target, PropertyTween::Getter get, PropertyTween::Setter set, const Vector4& to,
                      float duration) {
    auto core = std::make_shared<PropertyTween>(std::move(get), std::move(set), to);
    core->duration = std::max(0.0f, duration);
    core->SetTarget(target);
    auto& runner = TweenRunner::Current();
    core->ease = runner.defaultEase();
    // A null target gives a tween that dies at its first step.
    if (!target) core->Kill(false);
    runner.Add(core);
    return Tween(core);
}

Tween Tween::Scale(Transform* t, const Vector3& to, float duration) {
    // Both lambdas hold the bare pointer; GotoTime tests the tween's target before it calls
    // either. The fourth component is padding.
    return Property(
        t, [t] { return Vector4(t->localScale(), 0); }, [t](const Vector4& v) { t->SetLocalScale(Vector3(v)); },
        Vector4(to, 0), duration);
}

Tween Tween::Move(Transform* t, const Vector3& to, float duration) {
    return Property(
        t, [t] { return Vector4(t->position(), 0); }, [t](const Vector4& v) { t->SetPosition(Vector3(v)); },
        Vector4(to, 0), duration);
}

Tween Tween::MoveLocal(Transform* t, const Vector3& to, float duration) {
    return Property(
        t, [t] { return Vector4(t->localPosition(), 0); }, [t](const Vector4& v) { t->SetLocalPosition(Vector3(v)); },
        Vector4(to, 0), duration);
}

// The start is fixed by SetFrom, so Capture skips the placeholder getter. With no target, the
// tween runs until it finishes or is killed, unless SetLink ties it to an object.
Tween Tween::Value(float from, float to, float duration, std::function<void(float)> setter) {
    auto core = std::make_shared<PropertyTween>([] { return Vector4(0); },
                                                [setter = std::move(setter)](const Vector4& v) {
                                                    if (setter) setter(v.x);
                                                },
                                                Vector4(to, 0, 0, 0));
    core->SetFrom(Vector4(from, 0, 0, 0));
    core->duration = std::max(0.0f, duration);
    auto& runner = TweenRunner::Current();
    core->ease = runner.defaultEase();
    runner.Add(core);
    return Tween(core);
}

// The ease is looked up on each step, so a change during play takes effect at the next one.
Tween& Tween::SetEase(Ease e) {
    if (core_) core_->ease = e;
    return *this;
}
// Set delay, duration and loops before placing a tween in a sequence: the sequence measures its
// full duration once, when it is placed.
Tween& Tween::SetDelay(float s) {
    if (core_) core_->delay = std::max(0.0f, s);
    return *this;
}
// Any negative count becomes -1, forever, and 0 becomes 1. Sequences ignore the call, because
// their GotoTime plays the timeline once and reads no loop count.
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (core_ && !dynamic_cast<SequenceCore*>(core_.get())) {
        core_->loops = loops < 0 ? -1 : std::max(1, loops);
        core_->loopType = type;
    }
    return *this;
}
// Replaces the earlier target; null removes the tie altogether.
Tween& Tween::SetLink(Object* target) {
    if (core_) core_->SetTarget(target);
    return *this;
}
// There is one completion callback, so a second call replaces the first.
Tween& Tween::OnComplete(std::function<void()> f) {
    if (core_) core_->onComplete = std::move(f);
    return *this;
}

void Tween::Kill(bool complete) {
    if (core_) core_->Kill(complete);
}

}  // namespace engine::anim
