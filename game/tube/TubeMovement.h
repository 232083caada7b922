#pragma once
// Moves one tube: steering and stretching along a recorded path of waypoints, compression back
// towards the anchor, forced compressions after a hit and forced moves into exits and bridge
// ends. The body follows the path; segments are pulled from the pile at the anchor or made
// new at the tail when the pile is used up.
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"
#include "engine/time/Coroutine.h"
#include "game/tube/LayersIds.h"
#include "game/tube/TubePosition.h"

class Tube;
class TubeExit;
class TubeHead;
class TubeSegment;
class TubeWaypoint;
class TubeMovementConstrainer;
namespace engine {
class Collider;
}

class TubeMovement : public engine::Component {
public:
    static constexpr float CompressionToStartSpeed = 5.16f;
    static constexpr float Height = 1.25f;
    static constexpr int BridgesLayerMask = 1 << Corvanta::Utils::LayersIds::Bridges;
    // Longest planned path of a forced move, not counting the joining entry.
    static constexpr int MaxPlannedEntries = 50;
    static constexpr float TimePerPlannedEntry = 0.2f;

    engine::Event<> SegmentStreched;
    engine::Event<> SegmentCompressed;
    engine::Event<TubeExit*> ConnectedToExit;

    void Init(Tube* parent, const std::vector<TubeSegment*>& segments, TubeHead* head);

    // This frame's steering displacement in the play plane.
    void Move(const engine::Vector3& input);
    // A displacement that covers `seconds` of steering (a piece of a long frame): the turn
    // rate limit is taken over that time, so a frame cut in pieces turns as far as the
    // same time played at a high frame rate.
    void Move(const engine::Vector3& input, float seconds);
    // Longest piece of a forced retreat within one frame, so that a slow frame stops it
    // where a fast one would.
    static constexpr float MaxRetreatPiece = 0.05f;
    // Pushes the head back by `count` waypoints at CompressionToStartSpeed, input blocked.
    void CompressSegments(int count, std::function<void()> onCompressed = nullptr);
    void MoveToExit(TubeExit* exit);
    // Starts drawing the tube into `waypoint`; false (and onFinish never run) while another
    // forced move or compression runs, or for a tube that cannot move.
    bool MoveToWaypoint(TubeWaypoint* waypoint, std::function<void()> onFinish = nullptr);

    TubeHead* Head() const { return _head.Get(); }
    TubeSegment* FirstSegment() const;
    std::span<TubeSegment* const> Segments() const { return _segments; }
    bool MovedLastFrame() const { return _movedLastFrame; }
    bool IsForced() const { return _isForced; }
    bool IsCompressed() const { return static_cast<int>(_waypoints.size()) == _initialWaypointCount; }
    bool InputIsConstrained() const { return static_cast<bool>(_constrainer); }

    // Read-only views for tests, tools and effects.
    const std::vector<TubePosition>& Waypoints() const { return _waypoints; }
    const std::vector<TubePosition>& FakeWaypoints() const { return _fakeWaypoints; }
    const TubePosition& StartPosition() const { return _startPosition; }
    float PastDistance() const { return _pastDistance; }
    float StrechFactor() const { return _strechFactor; }
    float StrechedDistance() const;    // s
    float CompressedDistance() const;  // c
    float DifferenceDistance() const { return StrechedDistance() - CompressedDistance(); }
    engine::Vector3 HeadDirection() const;

    // Template settings.
    float maxDegreesDelta() const { return _maxDegreesDelta; }
    float rotationDegreesPerSecond() const { return _rotationDegreesPerSecond; }

    // Ground under a point along +World.Forward: bridge decks first, then the floor; zero
    // when there is none within reach.
    engine::Vector3 GetGroundPoint(const engine::Vector3& position) const;
    engine::Vector3 GetGroundNormal(const engine::Vector3& position) const;

    void Reflect(engine::FieldVisitor& v) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // False for a tube built from content it cannot move with; every entry point then does
    // nothing.
    bool CanBeDriven() const;
    void UnsubscribeFromRelays();
    const TubePosition& FirstWaypoint() const;
    float RemainingStrechDistance() const;
    float RemainingCompressDistance() const;
    bool GroundHit(const engine::Vector3& position, engine::Vector3* point, engine::Vector3* normal) const;

    // Stretching and body following.
    void Strech(const engine::Vector3& input);
    engine::Vector3 GetClampedRotatedDirection(const engine::Vector3& direction, const engine::Vector3& targetDirection,
                                               const engine::Vector3& position) const;
    void ProccessStrechDirection(const engine::Vector3& d);
    engine::Vector3 GetRotatedDirection(const engine::Vector3& targetDirection) const;
    void MoveHead(engine::Vector3 d);
    void StrechOnePiece(float& a);
    void UpdateHead();
    void OnSegmentStrechDistanceMoved();
    int GetFirstNonStrechedSegmentIndex() const;
    void UpdateBodyPositions();
    void UpdateLastSegments();
    bool CreateNewSegment();
    TubePosition PileTop() const;
    bool LiesInPile(const TubeSegment& segment) const;
    // Inline: the body blends one pose per segment every frame.
    static TubePosition LerpTubePosition(const TubePosition& start, const TubePosition& end, float t) {
        t = engine::math::Clamp01(t);
        // t is clamped once here rather than again by every blend.
        const auto lerp = [t](const engine::Vector3& a, const engine::Vector3& b) { return a + (b - a) * t; };
        return TubePosition(lerp(start.EnterPosition, end.EnterPosition), engine::math::Slerp(start.EnterRotation, end.EnterRotation, t),
                            lerp(start.ExitPosition, end.ExitPosition), engine::math::Slerp(start.ExitRotation, end.ExitRotation, t));
    }

    // Compression.
    void Compress(const engine::Vector3& value);
    void CompressOne(float& m);
    void DeleteLastWaypoint();
    void UpdateFirstSegmentPosition();
    void SetFirstSegmentInDefault();
    engine::Coroutine CompressionToStart(int count, std::function<void()> onCompressed);

    // Forced moves.
    engine::Coroutine ForcedMove(engine::Ref<TubeWaypoint> waypoint, std::function<void()> onFinish);
    bool PlanPath(const TubeWaypoint& waypoint, std::vector<TubePosition>& plan, int& joinIndex) const;
    engine::Coroutine RetreatToWaypoint(int index);
    engine::Coroutine FollowPath(std::vector<TubePosition> plan);
    TubePosition GetClosestWaypoint(const engine::Vector3& position, int& index) const;
    void SnapToWaypoint(const TubePosition& previousWaypoint, const TubePosition& NextWaypoint);
    void BlockInput();
    void ReleaseInput();

    void OnHeadTriggered(engine::Collider* other);
    void OnHeadExitedTrigger(engine::Collider* other);
    void MarkMovedUntilPhysicsStep();

    engine::LayerMask _floorLayerMask{1 << Corvanta::Utils::LayersIds::Ground};
    float _maxDegreesDelta = 40.0f;
    float _rotationDegreesPerSecond = 5.0f;
    float _nonLinearCoefficient = 0.1f;
    bool _linear = true;
    engine::Ref<TubeHead> _head;
    bool _movedLastFrame = false;
    bool _isForced = false;
    engine::Ref<Tube> _parent;
    std::vector<TubeSegment*> _segments;
    std::vector<TubePosition> _waypoints;
    engine::Ref<TubeMovementConstrainer> _constrainer;
    // Constrainers the head is inside, oldest first, with how many of its colliders are in.
    std::vector<std::pair<engine::Ref<TubeMovementConstrainer>, int>> _enteredConstrainers;
    float _strechFactor = 0.0f;
    float _pastDistance = 0.0f;
    std::vector<TubePosition> _fakeWaypoints;
    engine::CoroutineHandle _compressionToStartRoutine;
    int _initialWaypointCount = 0;
    TubePosition _startPosition{};
    float _pileDepth = 0.0f;
    engine::Subscription _triggeredConnection, _exitedConnection;
    bool _movedClearPending = false;
    float _moveSeconds = 0.0f;  // steering time of the move in progress  // a sequence that clears MovedLastFrame is waiting
};
