#pragma once
// The pumping wave of a connected tube: from the moment the tube reaches its exit, a swelling
// runs along the body from the tail to the head, over and over, for as long as the tube
// exists. Each segment's three bones take 1 + size multiplier x the wave curve at their
// distance behind the wave front.
#include <memory>

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

class EffectCurve;
class Tube;
class TubeExit;

class TubePumpingAnimation : public engine::Component {
public:
    bool IsRunning() const { return _animationIsRunning; }
    float PastDistance() const { return _pastDistance; }

    // Set-up for code-built tubes (tests), before Awake.
    void SetUp(Tube* parent, std::shared_ptr<EffectCurve> curve);
    // Rewrites the scales for the wave front at PastDistance (Update does this every frame).
    void UpdateScales();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    void OnConnectedToExit(TubeExit* exit);
    float CurveAt(float t) const;

    engine::Ref<Tube> _parent;
    float _sizeMultiplier = 1.2f;
    float _waveLength = 1.0f;
    float _waveSpeed = 2.0f;
    std::shared_ptr<EffectCurve> _waveCurve;
    float _pastDistance = 0.0f;
    bool _animationIsRunning = false;
    engine::Subscription _connected;
};
