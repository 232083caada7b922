/*
 * Sends a swelling along the tube again and again once it has connected to its exit, from the last
 * segment in the list to the first. Update advances a single distance, _pastDistance, and
 * UpdateScales turns it into enter, middle and exit scales for each segment through the wave
 * curve.
 */
#include "game/feedback/TubePumpingAnimation.h"

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "game/feedback/EffectCurve.h"
#include "game/tube/Tube.h"
#include "game/tube/TubeMovement.h"
#include "game/tube/TubeSegment.h"

TUBULA_REGISTER_COMPONENT(TubePumpingAnimation)

namespace math = engine::math;

void TubePumpingAnimation::Reflect(engine::FieldVisitor& v) {
    v.Field("_parent", _parent);
    v.Field("_sizeMultiplier", _sizeMultiplier);
    v.Field("_waveLength", _waveLength);
    v.Field("_waveSpeed", _waveSpeed);
    v.Field("_waveCurve", _waveCurve);
}

void TubePumpingAnimation::SetUp(Tube* parent, std::shared_ptr<EffectCurve> curve) {
    _parent.Reset(parent);
    _waveCurve = std::move(curve);
}

void TubePumpingAnimation::Awake() {
    if (Tube* tube = _parent.Get()) _connected = tube->ConnectedToExit.Add([this](TubeExit* e) { OnConnectedToExit(e); });
}

void TubePumpingAnimation::OnDestroy() { _connected.Reset(); }

void TubePumpingAnimation::OnConnectedToExit(TubeExit*) { _animationIsRunning = true; }

void TubePumpingAnimation::Update() {
    if (!_animationIsRunning) return;
    _pastDistance += _waveSpeed * engine::Time::deltaTime();
    UpdateScales();
}

// A scale of 1 is the rest size, kept when no curve is set; a multiplier of 0.2 and a curve value
// of 0.5 give 1.1.
float TubePumpingAnimation::CurveAt(float t) const { return 1 + _sizeMultiplier * (_waveCurve ? _waveCurve->Evaluate(t) : 0.0f); }

void TubePumpingAnimation::UpdateScales() {
    Tube* tube = _parent.Get();
    TubeMovement* movement = tube ? tube->Movement() : nullptr;
    if (!movement) return;
    const auto segments = movement->Segments();
    // A wave length of zero would divide by zero; treat it as the shortest possible wave.
    const float waveLength = _waveLength > 1e-6f ? _waveLength : 1e-6f;
    float d = _pastDistance;
    float t = 0;
    // d is how far the front has gone beyond the point being scaled. With d = 3, a wave length of
    // 2 and segments 1 long, the last segment gets middle and exit at 1, the one before it 0.75
    // and 0.5.
    for (std::size_t k = segments.size(); k-- > 0;) {
        TubeSegment* segment = segments[k];
        const TubePosition p = segment->Position();
        const float h = 0.5f * math::Distance(p.ExitPosition, p.EnterPosition);
        // Taking over the previous segment's exit value gives the shared joint one scale, so no
        // step shows between segments.
        const float tEnter = t;
        const float tMiddle = math::Clamp01((d - h) / waveLength);
        d -= 2 * h;
        const float tExit = math::Clamp01(d / waveLength);
        t = tExit;
        TubeScale scale;
        scale.EnterScale = engine::Vector3(1) * CurveAt(tEnter);
        scale.MiddleScale = engine::Vector3(1) * CurveAt(tMiddle);
        scale.ExitScale = engine::Vector3(1) * CurveAt(tExit);
        segment->SetScale(scale);
        // The exact comparison works because Clamp01 returns exactly 1 for values of 1 or more.
        if (k == 0 && tExit == 1.0f) {
            // The front has passed the head by a whole wave: start again from the tail.
            _pastDistance = 0;
            return;
        }
    }
}
