#pragma once
// Easing curves: t in [0, 1] to eased progress (Back overshoots below 0 and above 1).
#include <optional>
#include <span>
#include <string_view>

#include "engine/base/FieldVisitor.h"

namespace engine::anim {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
};

float Evaluate(Ease ease, float t);  // t is clamped to [0, 1]
std::span<const EnumName> EnumNames(Ease);
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine::anim
