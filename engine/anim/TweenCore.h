#pragma once
// The shared state of one tween or sequence; Tween and Sequence are handles to it. Time runs
// forward only: GotoTime moves the tween to a time since it was started (its delay
// included), reading the start values when the delay has passed and calling the start,
// update and completion callbacks on the way, each at most once (update every step).
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/scene/Object.h"

namespace engine::anim {

enum class LoopType { Restart, Yoyo };

class TweenCore {
public:
    virtual ~TweenCore() = default;

    float delay = 0;
    float duration = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    std::function<void()> onComplete;

    // A tween with a target dies quietly (no completion) once the target is destroyed.
    void SetTarget(Object* target) {
        target_.Reset(target);
        hasTarget_ = target != nullptr;
    }
    bool TargetAlive() const { return !hasTarget_ || target_; }
    Object* target() const { return target_.Get(); }

    // Delay plus all loops; infinite for endless loops.
    virtual float FullDuration() const;
    virtual void GotoTime(float time);
    void Kill(bool complete);

    float position() const { return position_; }
    bool started() const { return started_; }
    bool completed() const { return completed_; }
    bool killed() const { return killed_; }
    bool finished() const { return completed_ || killed_; }
    bool inSequence = false;  // driven by its sequence, not by the runner

protected:
    // Reads the start values (when the delay has passed).
    virtual void Capture() {}
    // Writes the value for eased progress e (may lie outside [0, 1]).
    virtual void Apply(float) {}
    void Begin();
    void Finish();

    float position_ = 0;
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;

private:
    Ref<Object> target_;
    bool hasTarget_ = false;
};

// A tween of up to four floats between captured start values and an end value.
class PropertyTween : public TweenCore {
public:
    using Getter = std::function<Vector4()>;
    using Setter = std::function<void(const Vector4&)>;
    PropertyTween(Getter get, Setter set, const Vector4& to) : get_(std::move(get)), set_(std::move(set)), to_(to) {}
    void SetFrom(const Vector4& from) {
        from_ = from;
        fixedFrom_ = true;
    }

protected:
    void Capture() override {
        if (!fixedFrom_) from_ = get_();
    }
    void Apply(float e) override { set_(from_ + (to_ - from_) * e); }

private:
    Getter get_;
    Setter set_;
    Vector4 from_{0}, to_;
    bool fixedFrom_ = false;
};

// Tweens, intervals and callbacks placed on a timeline.
class SequenceCore : public TweenCore {
public:
    struct Item {
        float at = 0;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
        bool fired = false;
    };
    void Append(std::shared_ptr<TweenCore> t);
    void Join(std::shared_ptr<TweenCore> t);
    void Insert(float at, std::shared_ptr<TweenCore> t);
    void AppendInterval(float seconds) { length_ += std::max(0.0f, seconds); }
    void AppendCallback(std::function<void()> f);
    float FullDuration() const override { return delay + length_; }
    void GotoTime(float time) override;
    void KillChildren();
    const std::vector<Item>& items() const { return items_; }

private:
    void Place(float at, std::shared_ptr<TweenCore> t);
    std::vector<Item> items_;
    float length_ = 0;
    float lastStart_ = 0;
};

}  // namespace engine::anim
