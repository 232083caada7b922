/*
 * Builds a 0.4 s scale punch, 0.1 s up and 0.3 s down. Callers keep the returned sequence and pass
 * it in next time.
 */
#include "game/ui/Punch.h"

#include "engine/anim/Ease.h"
#include "engine/scene/Transform.h"

engine::anim::Sequence Punch::Restart(engine::anim::Sequence running, engine::Transform* target) {
    // Killed before the scale is reset, so the old tween cannot pull against the new one.
    running.Kill();
    if (!target) return {};
    target->SetLocalScale(engine::Vector3(1.0f));
    auto punch = engine::anim::Sequence::Create();
    punch.Append(engine::anim::Tween::Scale(target, engine::Vector3(Scale), UpDuration).SetEase(engine::anim::Ease::OutQuint))
        .Append(engine::anim::Tween::Scale(target, engine::Vector3(1.0f), DownDuration));
    return punch;
}
