#pragma once
// Tweens on a timeline: Append puts a tween after everything so far, Join runs it with the
// last appended one, Insert at a time; intervals and callbacks take places too. The
// sequence's completion runs once, after its last item; killing it stops its tweens.
//
//     auto punch = Sequence::Create();
//     punch.Append(Tween::Scale(icon, Vector3(1.15f), 0.1f).SetEase(Ease::OutQuint))
//          .Append(Tween::Scale(icon, Vector3(1), 0.3f));
#include "engine/anim/Tween.h"

namespace engine::anim {

class Sequence : public Tween {
public:
    Sequence() = default;
    static Sequence Create();

    Sequence& Append(const Tween& t);
    Sequence& Join(const Tween& t);
    Sequence& Insert(float at, const Tween& t);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> f);

private:
    SequenceCore* seq() const { return static_cast<SequenceCore*>(core_.get()); }
};

}  // namespace engine::anim
