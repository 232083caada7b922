/*
 * Turns an ease and a time into eased progress, and ease names into eases. Each family is written
 * once as an ease-in curve on [0, 1]; Evaluate clamps the time, then gets the Out and InOut forms
 * by mirroring that curve. Back has its own in-out formula, with a larger overshoot constant. The
 * name table serves lookups by text.
 */
#include "engine/anim/Ease.h"

#include <cmath>

#include "engine/base/Math.h"

namespace engine::anim {

namespace {
constexpr float kBack = 1.70158f;
constexpr float kPi = 3.14159265358979f;

// The first half is the ease-in at double speed and half height, the second half its point
// reflection about (0.5, 0.5). Quad at t = 0.75 gives 1 - in(0.5) * 0.5 = 1 - 0.125 = 0.875.
float InOut(float t, float (*in)(float)) { return t < 0.5f ? in(2 * t) * 0.5f : 1 - in(2 - 2 * t) * 0.5f; }
float Quad(float t) { return t * t; }
float Cubic(float t) { return t * t * t; }
float Quart(float t) { return t * t * t * t; }
float Quint(float t) { return t * t * t * t * t; }
// The max keeps the root's argument from going negative, which would yield NaN.
float Circ(float t) { return 1 - std::sqrt(std::max(0.0f, 1 - t * t)); }
// The power alone would give 2^-10, about 0.001, at t = 0, so the start is pinned to exactly 0.
float Expo(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10); }
float Sine(float t) { return 1 - std::cos(t * kPi * 0.5f); }
float Back(float t) { return (kBack + 1) * t * t * t - kBack * t * t; }
// Dips below 0 early and rises above 1 late: at t = 0.25 the result is about -0.1.
float BackInOut(float t) {
    constexpr float c = kBack * 1.525f;
    return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c + 1) * 2 * t - c)) / 2
                    : (std::pow(2 * t - 2, 2.0f) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
}
}  // namespace

float Evaluate(Ease ease, float t) {
    t = math::Clamp01(t);
    // Ease-out is the ease-in run backwards and flipped: Quad at 0.25 gives 1 - 0.75 * 0.75 =
    // 0.4375.
    auto out = [t](float (*in)(float)) { return 1 - in(1 - t); };
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return Sine(t);
        case Ease::OutSine: return out(Sine);
        case Ease::InOutSine: return InOut(t, Sine);
        case Ease::InQuad: return Quad(t);
        case Ease::OutQuad: return out(Quad);
        case Ease::InOutQuad: return InOut(t, Quad);
        case Ease::InCubic: return Cubic(t);
        case Ease::OutCubic: return out(Cubic);
        case Ease::InOutCubic: return InOut(t, Cubic);
        case Ease::InQuart: return Quart(t);
        case Ease::OutQuart: return out(Quart);
        case Ease::InOutQuart: return InOut(t, Quart);
        case Ease::InQuint: return Quint(t);
        case Ease::OutQuint: return out(Quint);
        case Ease::InOutQuint: return InOut(t, Quint);
        case Ease::InExpo: return Expo(t);
        case Ease::OutExpo: return t >= 1 ? 1 : out(Expo);
        case Ease::InOutExpo: return InOut(t, Expo);
        case Ease::InCirc: return Circ(t);
        case Ease::OutCirc: return out(Circ);
        case Ease::InOutCirc: return InOut(t, Circ);
        case Ease::InBack: return Back(t);
        case Ease::OutBack: return out(Back);
        case Ease::InOutBack: return BackInOut(t);
    }
    // Reached only by a value that is no enumerator, such as a cast number; it behaves as Linear.
    return t;
}

// The numbers must follow the enumerator order in Ease, since EaseFromName casts them straight
// back. The argument's value is ignored.
std::span<const EnumName> EnumNames(Ease) {
    static const EnumName names[] = {
        {0, "Linear"},     {1, "InSine"},     {2, "OutSine"},     {3, "InOutSine"},   {4, "InQuad"},
        {5, "OutQuad"},    {6, "InOutQuad"},  {7, "InCubic"},     {8, "OutCubic"},    {9, "InOutCubic"},
        {10, "InQuart"},   {11, "OutQuart"},  {12, "InOutQuart"}, {13, "InQuint"},    {14, "OutQuint"},
        {15, "InOutQuint"}, {16, "InExpo"},   {17, "OutExpo"},    {18, "InOutExpo"},  {19, "InCirc"},
        {20, "OutCirc"},   {21, "InOutCirc"}, {22, "InBack"},     {23, "OutBack"},    {24, "InOutBack"},
    };
    return names;
}

// The match is exact and case-sensitive.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (const auto& n : EnumNames(Ease::Linear))
        if (name == n.name) return static_cast<Ease>(n.value);
    return std::nullopt;
}

}  // namespace engine::anim
