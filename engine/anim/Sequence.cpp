/*
 * Builds timelines by forwarding each call to the shared SequenceCore, which from then on drives
 * the tweens handed to it. Calls on an empty handle do nothing.
 */
#include "engine/anim/Sequence.h"

#include "engine/anim/TweenRunner.h"

namespace engine::anim {

// The new sequence is playing at once with length 0, so fill it before the runner's next step,
// which would otherwise complete it.
Sequence Sequence::Create() {
    Sequence s;
    auto core = std::make_shared<SequenceCore>();
    TweenRunner::Current().Add(core);
    s.core_ = std::move(core);
    return s;
}

Sequence& Sequence::Append(const Tween& t) {
    if (core_) seq()->Append(t.core());
    return *this;
}
Sequence& Sequence::Join(const Tween& t) {
    if (core_) seq()->Join(t.core());
    return *this;
}
Sequence& Sequence::Insert(float at, const Tween& t) {
    if (core_) seq()->Insert(at, t.core());
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    if (core_) seq()->AppendInterval(seconds);
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> f) {
    if (core_) seq()->AppendCallback(std::move(f));
    return *this;
}

}  // namespace engine::anim
