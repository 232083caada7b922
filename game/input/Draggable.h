#pragma once
// A block that slides along one axis under the finger. Each drag moves it by the pointer's
// travel along the axis since the previous drag, unless something in its obstacle layers lies
// in the way: then it stops with its face at the obstacle. A ray along the whole travel finds
// the obstacle, so even a thin wall is never skipped by a fast drag.
#include "game/input/Interactable.h"

class Draggable : public Interactable {
public:
    static constexpr float DistanceForAudio = 0.2f;
    static constexpr float AudioInterval = 1.0f;

    // The block moved noticeably: at most once per AudioInterval, when a drag took it more
    // than DistanceForAudio. The movement sound listens to this.
    engine::Event<Draggable*> Slid;

    void OnFirstClick(const engine::Vector3& point) override;
    void OnDragged(const engine::Vector3& point) override;
    float HalfExtent() const { return _halfExtent; }

    void Awake() override;
    void FixedUpdate() override;

private:
    // Requests the move and returns where the body will be after the next physics step.
    engine::Vector3 MoveAlong(const engine::Vector3& d);

    engine::Vector3 _firstPoint{0.0f};
    float _halfExtent = 0.5f;
    float _lastAudioTime = -AudioInterval;
    engine::Vector3 _pendingTarget{0.0f};
    bool _hasPendingMove = false;
};
