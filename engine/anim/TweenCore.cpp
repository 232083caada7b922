/*
 * Moves tweens and sequences to a given time. A plain tween turns time into loop progress, eases
 * it and applies the value; a sequence passes its local time on to its items, less each one's
 * start. Completed and killed are both final: later GotoTime and Kill calls return at once.
 */
#include "engine/anim/TweenCore.h"

#include <cmath>

namespace engine::anim {

// With delay 0.5, duration 1 and 3 loops this is 3.5.
float TweenCore::FullDuration() const {
    if (loops < 0) return std::numeric_limits<float>::infinity();
    return delay + duration * static_cast<float>(std::max(1, loops));
}

void TweenCore::Begin() {
    started_ = true;
    Capture();
}

// The flag is set before the callback, so a Kill made from inside it has no effect.
void TweenCore::Finish() {
    completed_ = true;
    if (onComplete) onComplete();
}

void TweenCore::GotoTime(float time) {
    if (finished()) return;
    if (!TargetAlive()) {
        killed_ = true;
        return;
    }
    // Stored even during the delay, because the runner adds each step to this position.
    position_ = time;
    float local = time - delay;
    if (local < 0) return;
    if (!started_) Begin();
    const int loopCount = std::max(1, loops);
    bool done = false;
    float p;
    // A zero duration jumps to the end value and avoids dividing by zero below; with endless loops
    // it never completes.
    if (duration <= 0) {
        p = 1;
        done = loops >= 0;
    } else if (loops >= 0 && local >= duration * static_cast<float>(loopCount)) {
        // An even number of yoyo loops ends back at the start value.
        p = (loopType == LoopType::Yoyo && loopCount % 2 == 0) ? 0.0f : 1.0f;
        done = true;
    } else {
        // With duration 2 and local time 5, loop is 2 and p is 0.5; in yoyo the odd loops run
        // backwards.
        float loop = std::floor(local / duration);
        p = (local - loop * duration) / duration;
        if (loopType == LoopType::Yoyo && static_cast<long>(loop) % 2 == 1) p = 1 - p;
    }
    Apply(Evaluate(ease, p));
    if (done) Finish();
}

void TweenCore::Kill(bool complete) {
    if (finished()) return;
    // Jumping to the end applies the last value and runs the completion callback. An endless tween
    // has no end, so it is just killed.
    if (complete && loops >= 0) GotoTime(FullDuration());
    if (!completed_) killed_ = true;
    if (auto* seq = dynamic_cast<SequenceCore*>(this)) seq->KillChildren();
}

// The flag makes the runner let go of the tween. An endless tween makes the length infinite, so
// the sequence never completes and anything appended later never starts.
void SequenceCore::Place(float at, std::shared_ptr<TweenCore> t) {
    if (!t) return;
    t->inSequence = true;
    length_ = std::max(length_, at + t->FullDuration());
    items_.push_back({at, std::move(t), nullptr, false});
}

void SequenceCore::Append(std::shared_ptr<TweenCore> t) {
    // Taken before Place extends the length, so Join can reuse it: after tweens of 1 s and 0.5 s,
    // a joined one starts at 1.
    lastStart_ = length_;
    Place(length_, std::move(t));
}

void SequenceCore::Join(std::shared_ptr<TweenCore> t) { Place(lastStart_, std::move(t)); }

void SequenceCore::Insert(float at, std::shared_ptr<TweenCore> t) { Place(std::max(0.0f, at), std::move(t)); }

void SequenceCore::AppendCallback(std::function<void()> f) { items_.push_back({length_, nullptr, std::move(f), false}); }

void SequenceCore::GotoTime(float time) {
    if (finished()) return;
    if (!TargetAlive()) {
        killed_ = true;
        KillChildren();
        return;
    }
    position_ = time;
    float local = time - delay;
    if (local < 0) return;
    if (!started_) Begin();
    // Index loop: a callback may append to this sequence.
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].callback) {
            if (!items_[i].fired && local >= items_[i].at) {
                items_[i].fired = true;
                // Copied because an append from the callback may reallocate items_ and destroy the
                // function while it runs.
                auto call = items_[i].callback;
                call();
                if (finished()) return;
            }
        } else if (local >= items_[i].at) {
            auto tween = items_[i].tween;
            tween->GotoTime(local - items_[i].at);
            if (finished()) return;
        }
    }
    if (local >= length_) Finish();
}

void SequenceCore::KillChildren() {
    for (auto& item : items_)
        if (item.tween && !item.tween->finished()) item.tween->Kill(false);
}

}  // namespace engine::anim
