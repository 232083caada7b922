/*
 * Turns clip data into values: it maps property names to enum values and samples curves and clip
 * time. ClipTime first folds the state's time into the clip, then each curve's Evaluate finds the
 * two keys around it and blends them. Evaluate uses target and easing, not the property and ease
 * strings, so those must be filled in beforehand.
 */
#include "engine/anim/AnimationClip.h"

#include <cmath>

#include "engine/base/FieldVisitor.h"

namespace engine::anim {

namespace {
struct PropertyInfo {
    const char* name;
    AnimatedProperty property;
    int components;
};
constexpr PropertyInfo kProperties[] = {
    {"position", AnimatedProperty::Position, 3},   {"scale", AnimatedProperty::Scale, 3},
    {"rotation", AnimatedProperty::Rotation, 3},   {"anchoredPosition", AnimatedProperty::AnchoredPosition, 2},
    {"sizeDelta", AnimatedProperty::SizeDelta, 2}, {"alpha", AnimatedProperty::Alpha, 1},
    {"color", AnimatedProperty::Color, 4},         {"fillAmount", AnimatedProperty::FillAmount, 1},
    {"active", AnimatedProperty::Active, 1},
};
}  // namespace

std::optional<AnimatedProperty> AnimatedPropertyFromName(std::string_view name) {
    for (const auto& p : kProperties)
        if (name == p.name) return p.property;
    return std::nullopt;
}

int ComponentCount(AnimatedProperty property) {
    for (const auto& p : kProperties)
        if (p.property == property) return p.components;
    // A property missing from the table counts as having one component.
    return 1;
}

// Written out by hand, so a new row in kProperties has to be added here too.
const char* AnimatedPropertyNames() {
    return "position, scale, rotation, anchoredPosition, sizeDelta, alpha, color, fillAmount, active";
}

void Keyframe::Reflect(FieldVisitor& v) {
    v.Field("time", time);
    v.Field("value", value);
}

void AnimationCurve::Reflect(FieldVisitor& v) {
    v.Field("path", path);
    v.Field("property", property);
    v.Field("ease", ease);
    v.Field("keys", keys);
}

void AnimationEvent::Reflect(FieldVisitor& v) {
    v.Field("time", time);
    v.Field("function", function);
}

void AnimationClip::Reflect(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("length", length);
    v.Field("loop", loop);
    v.Field("curves", curves);
    v.Field("events", events);
}

// Missing components become 0 and any beyond the fourth are dropped, so {1, 2} gives (1, 2, 0, 0).
static Vector4 ToVector(const std::vector<float>& values) {
    Vector4 out(0);
    for (std::size_t i = 0; i < values.size() && i < 4; ++i) out[static_cast<int>(i)] = values[i];
    return out;
}

Vector4 AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return Vector4(0);
    if (time <= keys.front().time) return ToVector(keys.front().value);
    if (time >= keys.back().time) return ToVector(keys.back().value);
    // The two returns above leave a time strictly between the first and last key, so with keys in
    // time order the search stops at a valid one. Keys at 0, 1 and 3 with time 2 give next = 2, a
    // at 1, b at 3 and a fraction of 0.5.
    std::size_t next = 1;
    while (next < keys.size() && keys[next].time < time) ++next;
    const Keyframe& a = keys[next - 1];
    const Keyframe& b = keys[next];
    // Steps instead of blending: the earlier key's value holds until the later key's time is
    // reached.
    if (target == AnimatedProperty::Active) return ToVector(time >= b.time ? b.value : a.value);
    float span = b.time - a.time;
    // With no span between the keys the later one is taken whole, which avoids dividing by zero.
    float f = span > 0 ? (time - a.time) / span : 1;
    float e = anim::Evaluate(easing, f);
    Vector4 va = ToVector(a.value), vb = ToVector(b.value);
    return va + (vb - va) * e;
}

float AnimationClip::ClipTime(float stateTime) const {
    if (length <= 0) return 0;
    if (!loop) return std::min(stateTime, length);
    // fmod keeps the sign of its input, so negative times are moved up by one length: -0.25 in a
    // clip of length 1 becomes 0.75. A time of exactly one length wraps to 0.
    float t = std::fmod(stateTime, length);
    return t < 0 ? t + length : t;
}

}  // namespace engine::anim
