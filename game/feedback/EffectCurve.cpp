/*
 * Keeps the keys sorted by time so that Evaluate can find the surrounding pair by binary search;
 * loading and SetKeys go through the same sort.
 */
#include "game/feedback/EffectCurve.h"

#include <algorithm>

#include "engine/data/AssetRegistry.h"
#include "engine/base/FieldVisitor.h"

TUBULA_REGISTER_ASSET(EffectCurve)

void EffectCurve::Key::Reflect(engine::FieldVisitor& v) {
    v.Field("time", time);
    v.Field("value", value);
}

void EffectCurve::Reflect(engine::FieldVisitor& v) { v.Field("keys", keys); }

void EffectCurve::OnAfterDeserialize() { SetKeys(std::move(keys)); }

void EffectCurve::SetKeys(std::vector<Key> k) {
    keys = std::move(k);
    // Stable, so keys sharing a time keep their given order, which makes a step in the curve.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

float EffectCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The returns above rule out both ends, so next is a real key with another before it.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    const float u = (time - a.time) / span;
    // From value 0 at time 0 to 0.3 at 0.5, time 0.125 gives u = 0.25, smooth = 0.156 and a result
    // of about 0.047.
    const float smooth = u * u * (3 - 2 * u);
    return a.value + (b.value - a.value) * smooth;
}
