#pragma once
// Tweens: a value moved from where it is to where it should be over a duration, after a
// delay, along an ease (the runner's default, out-quad, unless set). They run on game time
// in the frame's animation phase and play as soon as they are made; a tween of a transform,
// canvas group or graphic dies quietly with its target. A Tween is a small handle; copies
// refer to the same tween, and an empty handle ignores every call.
//
//     Tween::Scale(icon, Vector3(1.15f), 0.1f).SetEase(Ease::OutQuint);
#include <functional>
#include <memory>

#include "engine/anim/TweenCore.h"
#include "engine/base/Math.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class CanvasGroup;
class Graphic;
}  // namespace engine::ui

namespace engine::anim {

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

    static Tween Scale(Transform* target, const Vector3& to, float duration);
    static Tween Move(Transform* target, const Vector3& worldTo, float duration);
    static Tween MoveLocal(Transform* target, const Vector3& localTo, float duration);
    // The interface's fades and colour tweens; the interface layer defines them next to the
    // types they animate.
    static Tween Fade(ui::CanvasGroup* target, float alphaTo, float duration);
    static Tween Fade(ui::Graphic* target, float alphaTo, float duration);
    static Tween ColorTo(ui::Graphic* target, const Color& to, float duration);
    // Any property of `target` read by get and written by set; dies quietly with the target.
    static Tween Property(Object* target, PropertyTween::Getter get, PropertyTween::Setter set, const Vector4& to,
                          float duration);
    // A free value handed to setter on every step.
    static Tween Value(float from, float to, float duration, std::function<void(float)> setter);

    Tween& SetEase(Ease e);
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: forever
    // Ties the tween's life to an object (Value tweens have none otherwise).
    Tween& SetLink(Object* target);
    Tween& OnComplete(std::function<void()> f);

    // Stops the tween where it is, or at its end (with the completion callback) when asked.
    void Kill(bool complete = false);
    // Same as Kill(false).
    void Stop() { Kill(false); }
    bool IsActive() const { return core_ && !core_->finished(); }
    bool IsComplete() const { return core_ && core_->completed(); }
    float Duration() const { return core_ ? core_->FullDuration() : 0; }
    explicit operator bool() const { return core_ != nullptr; }

    const std::shared_ptr<TweenCore>& core() const { return core_; }

protected:
    std::shared_ptr<TweenCore> core_;
};

}  // namespace engine::anim
