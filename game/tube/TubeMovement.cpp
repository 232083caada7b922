#include "game/tube/TubeMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/tube/Tube.h"
#include "game/tube/TubeCollisionEvents.h"
#include "game/tube/TubeExit.h"
#include "game/tube/TubeHead.h"
#include "game/tube/TubeInput.h"
#include "game/tube/TubeMovementConstrainer.h"
#include "game/tube/TubeSegment.h"
#include "game/tube/TubeSegmentCreator.h"
#include "game/tube/TubeWaypoint.h"
#include "game/tube/World.h"

using engine::Quaternion;
using engine::Vector3;
namespace math = engine::math;

TUBULA_REGISTER_COMPONENT(TubeMovement)

namespace {

constexpr float kGroundRayLength = 5.0f;
// Forward and backward moves are split at this angle to the head's direction.
constexpr float kCompressionAngle = 135.0f;
// Rounding slack so that an input at exactly the split angle still counts as forward.
constexpr float kAngleSlack = 1e-3f;
constexpr float kRetreatSpeedInSegments = 5.0f;
// Pieces shorter than this are rounding left-overs of a finished piece.
constexpr float kMinPiece = 1e-5f;
// A planned path stops searching this many segment lengths from a recorded waypoint.
constexpr float kJoinDistanceInSegments = 1.5f;

Vector3 UpOf(const Quaternion& q) { return q * math::Up; }
Vector3 OnPlayPlane(const Vector3& v) { return math::ProjectOnPlane(v, World::Forward()); }

// Direction blend that turns from `from` towards `to` and blends their lengths.
Vector3 SlerpDirection(const Vector3& from, const Vector3& to, float t) {
    const float lengthFrom = math::Magnitude(from), lengthTo = math::Magnitude(to);
    if (lengthFrom < math::Epsilon || lengthTo < math::Epsilon) return math::Lerp(from, to, t);
    const Quaternion turn = math::Slerp(math::Identity, math::FromToRotation(from, to), t);
    return math::Normalized(turn * from) * math::Lerp(lengthFrom, lengthTo, t);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// State and derived values

void TubeMovement::Reflect(engine::FieldVisitor& v) {
    v.Field("_floorLayerMask", _floorLayerMask.value);
    v.Field("_maxDegreesDelta", _maxDegreesDelta);
    v.Field("_rotationDegreesPerSecond", _rotationDegreesPerSecond);
    v.Field("_nonLinearCoefficient", _nonLinearCoefficient);
    v.Field("_linear", _linear);
}

void TubeMovement::Init(Tube* parent, const std::vector<TubeSegment*>& segments, TubeHead* head) {
    UnsubscribeFromRelays();
    _pastDistance = 0;
    _segments.clear();
    _waypoints.clear();
    _head.Reset(head);
    for (TubeSegment* segment : segments) {
        segment->SetParent(parent);
        _segments.push_back(segment);
    }
    _startPosition = _segments.at(0)->Position();
    // How far the start-up pile reaches behind the mouth (the tail's enter end).
    _pileDepth = std::max(0.0f, glm::dot(_startPosition.EnterPosition - _segments.back()->Position().EnterPosition,
                                         UpOf(_startPosition.EnterRotation)));
    _parent.Reset(parent);
    _initialWaypointCount = static_cast<int>(_waypoints.size());

    if (TubeCollisionEvents* events = parent ? parent->Collision() : nullptr) {
        _triggeredConnection = events->HeadTriggered.Add([this](engine::Collider* c) { OnHeadTriggered(c); });
        _exitedConnection = events->HeadExitedTrigger.Add([this](engine::Collider* c) { OnHeadExitedTrigger(c); });
    }
    if (!CanBeDriven())
        engine::LogError("Tube '", gameObject()->name(), "': needs at least two segments and a stretched length above ",
                         "the compressed one (", StrechedDistance(), " / ", CompressedDistance(),
                         "); it will not move");
}

bool TubeMovement::CanBeDriven() const {
    // Fewer than two segments leaves no pile to join the first one to; s <= c would never
    // finish a piece of motion.
    return _segments.size() >= 2 && DifferenceDistance() > 0;
}

void TubeMovement::UnsubscribeFromRelays() {
    _triggeredConnection.Reset();
    _exitedConnection.Reset();
}

void TubeMovement::OnDisable() {
    // Deactivation stops the sequence that would clear the flag; let the next move start one.
    _movedClearPending = false;
    _movedLastFrame = false;
}

void TubeMovement::OnDestroy() { UnsubscribeFromRelays(); }

// The latest entered constrainer holds the input. A bridge lays several along its lanes and
// they touch, so the head can be in two at once: leaving the latest hands the input to the
// one it is still in rather than freeing it on the deck (and letting it drive off the side).
// Each of the head's colliders reports its own crossings, hence the counts.
void TubeMovement::OnHeadTriggered(engine::Collider* other) {
    if (!other) return;
    auto* constrainer = other->gameObject()->GetComponent<TubeMovementConstrainer>();
    if (!constrainer) return;
    int count = 0;
    for (auto it = _enteredConstrainers.begin(); it != _enteredConstrainers.end(); ++it)
        if (it->first.Get() == constrainer) {
            count = it->second;
            _enteredConstrainers.erase(it);
            break;
        }
    _enteredConstrainers.emplace_back(engine::Ref<TubeMovementConstrainer>(constrainer), count + 1);
    _constrainer.Reset(constrainer);
}

void TubeMovement::OnHeadExitedTrigger(engine::Collider* other) {
    if (!other) return;
    auto* constrainer = other->gameObject()->GetComponent<TubeMovementConstrainer>();
    if (!constrainer) return;
    for (auto it = _enteredConstrainers.begin(); it != _enteredConstrainers.end(); ++it)
        if (it->first.Get() == constrainer) {
            if (--it->second <= 0) _enteredConstrainers.erase(it);
            break;
        }
    // Gone constrainers (a level torn down) no longer count.
    std::erase_if(_enteredConstrainers, [](const auto& entry) { return !entry.first; });
    if (_constrainer.Get() != constrainer) return;
    if (_enteredConstrainers.empty())
        _constrainer.Reset();
    else
        _constrainer = _enteredConstrainers.back().first;
}

TubeSegment* TubeMovement::FirstSegment() const { return _segments.empty() ? nullptr : _segments[0]; }
float TubeMovement::StrechedDistance() const { return _segments.empty() ? 0.0f : _segments[0]->StrechedDistance(); }
float TubeMovement::CompressedDistance() const { return _segments.empty() ? 0.0f : _segments[0]->CompressedDistance(); }
Vector3 TubeMovement::HeadDirection() const {
    return _segments.empty() ? math::Zero : UpOf(_segments[0]->Position().ExitRotation);
}

const TubePosition& TubeMovement::FirstWaypoint() const {
    return _waypoints.empty() ? _startPosition : _waypoints.front();
}

float TubeMovement::RemainingStrechDistance() const {
    const float d = DifferenceDistance();
    return (_strechFactor > 0 && _strechFactor < 1) ? (1 - _strechFactor) * d : d;
}

float TubeMovement::RemainingCompressDistance() const {
    const float d = DifferenceDistance();
    return (_strechFactor > 0 && _strechFactor < 1) ? _strechFactor * d : d;
}

// ---------------------------------------------------------------------------------------
// Ground queries

bool TubeMovement::GroundHit(const Vector3& position, Vector3* point, Vector3* normal) const {
    engine::RaycastHit hit;
    const auto ignore = engine::QueryTriggerInteraction::Ignore;
    if (engine::Physics::Raycast(position, World::Forward(), hit, kGroundRayLength, BridgesLayerMask, ignore) ||
        engine::Physics::Raycast(position, World::Forward(), hit, kGroundRayLength, _floorLayerMask.value, ignore)) {
        if (point) *point = hit.point;
        if (normal) *normal = hit.normal;
        return true;
    }
    if (point) *point = math::Zero;
    if (normal) *normal = math::Zero;
    return false;
}

Vector3 TubeMovement::GetGroundPoint(const Vector3& position) const {
    Vector3 point;
    GroundHit(position, &point, nullptr);
    return point;
}

Vector3 TubeMovement::GetGroundNormal(const Vector3& position) const {
    Vector3 normal;
    GroundHit(position, nullptr, &normal);
    return normal;
}

// ---------------------------------------------------------------------------------------
// Steering and stretching

void TubeMovement::Move(const Vector3& input) { Move(input, engine::Time::deltaTime()); }

void TubeMovement::Move(const Vector3& inputIn, float seconds) {
    if (!CanBeDriven()) return;
    _moveSeconds = seconds;
    Vector3 input = inputIn;
    if (TubeMovementConstrainer* constrainer = _constrainer.Get()) input = constrainer->GetConstrainedInput(input);
    if (_waypoints.empty()) {
        // At the anchor the first move leaves straight ahead or straight back.
        const TubePosition& w = FirstWaypoint();
        input = math::Project(input, w.ExitPosition - w.EnterPosition);
    }
    const Vector3 h = OnPlayPlane(HeadDirection());

    bool forward;
    if (math::SqrMagnitude(input) < 1e-12f)
        forward = true;  // nothing to move; counts as forward
    else if (math::SqrMagnitude(h) < 1e-12f)
        forward = false;  // no defined angle
    else
        forward = math::Angle(input, h) <= kCompressionAngle + kAngleSlack;

    if (forward) {
        Strech(input);
        MarkMovedUntilPhysicsStep();
    } else {
        Compress(input);
    }
}

void TubeMovement::MarkMovedUntilPhysicsStep() {
    _movedLastFrame = true;
    // Every waiting clear resumes at the same next physics step, so one pending is enough.
    if (_movedClearPending) return;
    _movedClearPending = true;
    StartCoroutine([](TubeMovement* self) -> engine::Coroutine {
        co_await engine::WaitForFixedUpdate{};
        self->_movedLastFrame = false;
        self->_movedClearPending = false;
    }(this));
}

void TubeMovement::Strech(const Vector3& input) {
    const TubePosition& w = FirstWaypoint();
    const Vector3 d = GetClampedRotatedDirection(UpOf(w.ExitRotation), input, w.ExitPosition);
    ProccessStrechDirection(d);
}

Vector3 TubeMovement::GetClampedRotatedDirection(const Vector3& direction, const Vector3& targetDirection,
                                                 const Vector3& position) const {
    const Vector3 n = GetGroundNormal(position);
    const Quaternion qTarget = math::LookRotation(n, targetDirection);
    const Quaternion qFrom = math::LookRotation(n, direction);
    const Quaternion q = math::RotateTowards(qFrom, qTarget, _maxDegreesDelta);
    return UpOf(q) * math::Magnitude(targetDirection);
}

void TubeMovement::ProccessStrechDirection(const Vector3& d) {
    const float s = StrechedDistance();
    float a = math::Magnitude(d);
    const Vector3 unit = math::Normalized(d);
    while (a > 0) {
        const float step = math::Clamp(a, 0.0f, RemainingStrechDistance());
        // A piece finished but for rounding: close it without a zero-length head move, which
        // has no direction to place the head by.
        if (step > kMinPiece) MoveHead(unit * step);
        StrechOnePiece(a);
        UpdateBodyPositions();
        UpdateLastSegments();
        while (_pastDistance >= s) {
            OnSegmentStrechDistanceMoved();
            _pastDistance -= s;
        }
    }
}

Vector3 TubeMovement::GetRotatedDirection(const Vector3& targetDirection) const {
    if (_linear) {
        const Vector3 h = OnPlayPlane(HeadDirection());
        const float limit = _rotationDegreesPerSecond * _moveSeconds;
        const float angle = math::Clamp(math::SignedAngle(h, targetDirection, World::Forward()), -limit, limit);
        return math::AngleAxis(angle, World::Forward()) * h;
    }
    return SlerpDirection(HeadDirection(), targetDirection, _nonLinearCoefficient);
}

void TubeMovement::MoveHead(Vector3 d) {
    const float s = StrechedDistance();
    const float m = math::Magnitude(d);
    if (!InputIsConstrained()) d = GetRotatedDirection(d);
    // The facing is kept as a unit vector: a short piece must not lose it to rounding.
    const Vector3 unit = math::Normalized(OnPlayPlane(d));
    d = unit * m;

    const TubePosition& w = FirstWaypoint();
    TubeSegment* first = _segments[0];
    // How far the head is past the newest waypoint's end. Taken from the book-keeping rather
    // than measured: a piece that crosses a waypoint leaves the head clamped short of where
    // it should be, and a measured (unsigned) distance would then carry that error on and
    // make the head jump once it lies behind the newly recorded waypoint's end.
    const float r = _pastDistance;
    const float k = math::Clamp(m + r, 0.0f, s);
    const Vector3 target = w.ExitPosition + unit * k;

    Vector3 g, n;
    GroundHit(target, &g, &n);
    const Vector3 exitPosition = OnPlayPlane(target) + math::Project(g, World::Forward()) - World::Forward() * Height;
    const Quaternion exitRotation = math::LookRotation(n, math::Normalized(math::ProjectOnPlane(unit, n)));
    const float t = math::Clamp01((m + r) / s);
    const Vector3 enterPosition = w.EnterPosition + (w.ExitPosition - w.EnterPosition) * t;
    const Quaternion enterRotation = math::Slerp(w.EnterRotation, w.ExitRotation, t);
    first->SetPosition(TubePosition(enterPosition, enterRotation, exitPosition, exitRotation));
}

void TubeMovement::StrechOnePiece(float& a) {
    const float rem = RemainingStrechDistance();
    if (rem > a) {
        _strechFactor = 1 - (rem - a) / DifferenceDistance();
        _pastDistance += a;
        a = 0;
    } else {
        _strechFactor = 1;
        _pastDistance += rem;
        a -= rem;
    }
    UpdateHead();
}

void TubeMovement::UpdateHead() {
    if (TubeHead* head = _head.Get()) {
        const TubePosition p = _segments[0]->Position();
        head->UpdateTransform(p.ExitPosition, p.ExitRotation);
    }
}

void TubeMovement::OnSegmentStrechDistanceMoved() {
    const float s = StrechedDistance();
    const TubePosition w = FirstWaypoint();
    const Vector3 v = _segments[0]->Position().ExitPosition - w.ExitPosition;
    const Vector3 e = w.ExitPosition + math::Normalized(v) * s;
    const Vector3 n = GetGroundNormal(e);
    _waypoints.insert(_waypoints.begin(),
                      TubePosition(w.ExitPosition, w.ExitRotation, e, math::LookRotation(n, math::ProjectOnPlane(v, n))));
}

// ---------------------------------------------------------------------------------------
// Body following

int TubeMovement::GetFirstNonStrechedSegmentIndex() const {
    const int waypointCount = static_cast<int>(_waypoints.size());
    for (int j = static_cast<int>(_segments.size()) - 1; j >= 0; --j)
        if (j < waypointCount || _segments[static_cast<std::size_t>(j)]->IsStreched())
            // The recorded path holds one segment per waypoint plus the one joining it to the
            // pile. A stretched segment beyond that has lost its waypoint to a pull-back: it
            // goes back into the pile instead of being dragged on behind the anchor.
            return std::min(j + 1, waypointCount + 1);
    return 0;
}

TubePosition TubeMovement::PileTop() const {
    // The pile's mouth is where the anchor segment begins; the top of the pile is a
    // compressed segment ending there, in the anchor's orientation.
    const Vector3 mouth = _startPosition.EnterPosition;
    const Quaternion r = _startPosition.EnterRotation;
    return TubePosition(mouth - UpOf(r) * CompressedDistance(), r, mouth, r);
}

bool TubeMovement::LiesInPile(const TubeSegment& segment) const {
    // Inside the stretch of the anchor axis from the start-up pile's bottom to the mouth,
    // no longer than a compressed segment.
    constexpr float slack = 1e-3f;
    const TubePosition p = segment.Position();
    const Vector3 mouth = _startPosition.EnterPosition;
    const Vector3 axis = UpOf(_startPosition.EnterRotation);
    for (const Vector3& point : {p.EnterPosition, p.ExitPosition}) {
        const Vector3 offset = point - mouth;
        const float along = glm::dot(offset, axis);
        if (along > slack || along < -_pileDepth - slack) return false;
        if (math::Magnitude(offset - axis * along) > slack) return false;
    }
    return segment.Length() <= CompressedDistance() + slack;
}

void TubeMovement::UpdateBodyPositions() {
    const int n = GetFirstNonStrechedSegmentIndex();
    if (n < 3) return;
    const float t = _pastDistance / StrechedDistance();
    const int waypointCount = static_cast<int>(_waypoints.size());
    for (int i = 0; i <= n - 3; ++i) {
        TubeSegment* segment = _segments[static_cast<std::size_t>(i + 1)];
        const auto ahead = [&] { return _segments[static_cast<std::size_t>(i)]->Position(); };
        if (i + 1 < waypointCount) {
            const TubePosition l = LerpTubePosition(_waypoints[static_cast<std::size_t>(i + 1)],
                                                    _waypoints[static_cast<std::size_t>(i)], t);
            if (i == 0) {
                const TubePosition a = ahead();
                segment->SetPosition(TubePosition(l.EnterPosition, l.EnterRotation, a.EnterPosition, a.EnterRotation));
            } else {
                segment->SetPosition(l);
            }
        } else {
            // Beyond the recorded path: hang on to the segment ahead, keep the depth.
            const TubePosition b = segment->Position();
            const TubePosition a = ahead();
            const Vector3 shift = OnPlayPlane(a.EnterPosition - b.ExitPosition);
            segment->SetPosition(TubePosition(b.EnterPosition + shift, a.EnterRotation, a.EnterPosition, a.EnterRotation));
        }
    }
}

void TubeMovement::UpdateLastSegments() {
    const int n = GetFirstNonStrechedSegmentIndex();
    if (n == 0) {
        const TubePosition second = _segments.at(1)->Position();
        const TubePosition first = _segments[0]->Position();
        _segments[0]->SetPosition(TubePosition(second.ExitPosition, second.ExitRotation, first.ExitPosition, first.ExitRotation));
        return;
    }
    // A template that builds no segment leaves the tube at its length rather than fail.
    if (n == static_cast<int>(_segments.size()) && !CreateNewSegment()) return;

    const float s = StrechedDistance();
    const float c = CompressedDistance();
    TubeSegment* pile = _segments[static_cast<std::size_t>(n)];
    TubeSegment* last = _segments[static_cast<std::size_t>(n - 1)];

    // Segments that came back from the body sit on the top of the pile, all in the same
    // place, so the pile never grows out of its socket however long the tube has become.
    const TubePosition p = LiesInPile(*pile) ? pile->Position() : PileTop();
    const Vector3 pileExit = p.EnterPosition + UpOf(p.EnterRotation) * c;
    pile->SetPosition(TubePosition(p.EnterPosition, p.EnterRotation, pileExit, p.EnterRotation));
    for (std::size_t j = static_cast<std::size_t>(n) + 1; j < _segments.size(); ++j)
        if (!LiesInPile(*_segments[j])) _segments[j]->SetPosition(PileTop());

    Vector3 ePosition;
    Quaternion eRotation;
    if (n >= 2) {
        const TubePosition ahead = _segments[static_cast<std::size_t>(n - 2)]->Position();
        ePosition = ahead.EnterPosition;
        eRotation = ahead.EnterRotation;
    } else {
        const TubePosition own = last->Position();
        ePosition = own.ExitPosition;
        eRotation = own.ExitRotation;
    }
    last->SetPosition(TubePosition(pileExit, p.EnterRotation, ePosition, eRotation));

    if (math::Distance(ePosition, pileExit) > s + DifferenceDistance()) {
        // Back towards the pile, not along the segment ahead: on a ramp that one points into
        // the ground, and a chain laid along it never reaches the pile and grows without end.
        const Vector3 towardsPile = math::Normalized(pileExit - ePosition);
        const Vector3 lastEnter = ePosition + towardsPile * s;
        last->SetPosition(TubePosition(lastEnter, eRotation, ePosition, eRotation));
        pile->SetPosition(TubePosition(p.EnterPosition, p.EnterRotation, lastEnter, eRotation));
        SegmentStreched.Raise();
    }
}

bool TubeMovement::CreateNewSegment() {
    Tube* tube = _parent.Get();
    TubeSegmentCreator* creator = tube ? tube->SegmentCreator() : nullptr;
    TubeSegment* segment = creator ? creator->CreateOne() : nullptr;
    if (!segment) return false;
    // Made at the anchor, on the top of the pile: made behind the tail, every new segment
    // would push the pile one compressed length further back, out of its socket and off
    // the board.
    segment->transform()->SetParent(transform());
    segment->SetPosition(PileTop());
    segment->SetParent(tube);
    _segments.push_back(segment);
    return true;
}

// ---------------------------------------------------------------------------------------
// Compression

void TubeMovement::Compress(const Vector3& value) {
    float m = math::Magnitude(value);
    while (m > 0) CompressOne(m);
}

void TubeMovement::CompressOne(float& m) {
    const float rem = RemainingCompressDistance();
    const float d = DifferenceDistance();
    // Back at the anchor: snap home. Only there: a short first segment with waypoints still
    // recorded (a short joining entry of a forced path) must retreat normally, or the tube
    // would jump home with its body still laid out and never drop those waypoints.
    if (IsCompressed() && _segments[0]->Length() < 2 * CompressedDistance()) {
        _pastDistance = 0;
        SetFirstSegmentInDefault();
        m = 0;
        return;
    }
    const float piece = std::min(rem, m);
    const bool whole = rem <= m;
    _strechFactor = whole ? 0.0f : (rem - m) / d;
    _pastDistance -= piece;
    if (_pastDistance < 0) {
        _pastDistance += d;
        if (static_cast<int>(_waypoints.size()) > _initialWaypointCount) DeleteLastWaypoint();
    }
    UpdateFirstSegmentPosition();
    UpdateBodyPositions();
    UpdateLastSegments();
    if (whole) {
        SegmentCompressed.Raise();
        _strechFactor = 1;
        m -= rem;
    } else {
        m = 0;
    }
    UpdateHead();
}

void TubeMovement::DeleteLastWaypoint() { _waypoints.erase(_waypoints.begin()); }

void TubeMovement::UpdateFirstSegmentPosition() {
    const float s = StrechedDistance();
    const TubePosition p = _segments[0]->Position();
    const float t = math::Clamp01(_pastDistance / s);
    const TubePosition& w = FirstWaypoint();
    const Vector3 exitPosition = w.ExitPosition + math::Normalized(p.ExitPosition - w.ExitPosition) * s * t;
    const Quaternion exitRotation = math::Slerp(p.ExitRotation, w.ExitRotation, t);
    const Vector3 enterPosition = math::Lerp(w.EnterPosition, w.ExitPosition, t);
    const Quaternion enterRotation = math::Slerp(w.EnterRotation, w.ExitRotation, t);
    _segments[0]->SetPosition(TubePosition(enterPosition, enterRotation, exitPosition, exitRotation));
}

void TubeMovement::SetFirstSegmentInDefault() {
    _segments[0]->SetPosition(_startPosition);
    UpdateHead();
}

void TubeMovement::CompressSegments(int count, std::function<void()> onCompressed) {
    if (!CanBeDriven()) return;
    // A forced move owns the tube until it ends; a push-back would fight it for the body.
    if (_isForced && !_compressionToStartRoutine.IsRunning()) return;
    _isForced = true;
    if (_compressionToStartRoutine.IsRunning()) StopCoroutine(_compressionToStartRoutine);
    _compressionToStartRoutine = StartCoroutine(CompressionToStart(count, std::move(onCompressed)));
}

engine::Coroutine TubeMovement::CompressionToStart(int count, std::function<void()> onCompressed) {
    const int prev = static_cast<int>(_waypoints.size());
    BlockInput();
    const auto done = [&] { return static_cast<int>(_waypoints.size()) <= prev - count || IsCompressed(); };
    while (!done()) {
        // In pieces, stopping at the asked count: one slow frame must not throw the tube
        // back further than the same push-back played at a high frame rate.
        for (float left = engine::Time::deltaTime() * CompressionToStartSpeed; left > 0 && !done(); left -= MaxRetreatPiece)
            Compress(HeadDirection() * std::min(left, MaxRetreatPiece));
        co_await engine::NextFrame{};
    }
    ReleaseInput();
    if (onCompressed) onCompressed();
    _isForced = false;
}

// ---------------------------------------------------------------------------------------
// Forced moves

void TubeMovement::BlockInput() {
    if (Tube* tube = _parent.Get())
        if (TubeInput* input = tube->Input()) input->Block();
}

void TubeMovement::ReleaseInput() {
    if (Tube* tube = _parent.Get())
        if (TubeInput* input = tube->Input()) input->Release();
}

void TubeMovement::MoveToExit(TubeExit* exit) {
    if (!exit) return;
    Tube* tube = _parent.Get();
    TubeCollisionEvents* events = tube ? tube->Collision() : nullptr;
    if (events) events->Disable();
    engine::Ref<TubeExit> exitRef(exit);
    const bool started = MoveToWaypoint(exit->Waypoint(), [this, exitRef] {
        Tube* t = _parent.Get();
        if (TubeCollisionEvents* e = t ? t->Collision() : nullptr) e->Disable();
        BlockInput();
        ConnectedToExit.Raise(exitRef.Get());
    });
    // Refused (a push-back runs): keep listening, or the tube could never reach its exit again.
    if (!started && events) events->Enable();
}

bool TubeMovement::MoveToWaypoint(TubeWaypoint* waypoint, std::function<void()> onFinish) {
    if (_isForced || !waypoint || !CanBeDriven()) return false;
    _isForced = true;
    StartCoroutine(ForcedMove(engine::Ref<TubeWaypoint>(waypoint), std::move(onFinish)));
    return true;
}

engine::Coroutine TubeMovement::ForcedMove(engine::Ref<TubeWaypoint> waypoint, std::function<void()> onFinish) {
    BlockInput();
    std::vector<TubePosition> plan;
    int joinIndex = 0;
    if (!waypoint || !PlanPath(*waypoint, plan, joinIndex)) {
        // Given up: hand the tube back to the player rather than leave it blocked for good.
        _isForced = false;
        ReleaseInput();
        if (Tube* tube = _parent.Get())
            if (TubeCollisionEvents* events = tube->Collision()) events->Enable();
        co_return;
    }
    _fakeWaypoints = plan;
    co_await RetreatToWaypoint(joinIndex);
    co_await FollowPath(std::move(plan));
    ReleaseInput();
    if (Tube* tube = _parent.Get())
        if (TubeCollisionEvents* events = tube->Collision()) events->Enable();
    if (onFinish) onFinish();
}

bool TubeMovement::PlanPath(const TubeWaypoint& target, std::vector<TubePosition>& plan, int& joinIndex) const {
    const float s = StrechedDistance();
    Vector3 p = target.Position();
    Quaternion prevRot = target.Rotation();
    Vector3 d = OnPlayPlane(-UpOf(target.Rotation()) * s);
    int index = 0;
    while (true) {
        const TubePosition c = GetClosestWaypoint(p, index);
        const Vector3 v = math::Normalized(OnPlayPlane(c.ExitPosition - p));
        d = GetClampedRotatedDirection(d, v * s, p);
        const Vector3 n = GetGroundNormal(p);
        const Quaternion q = math::LookRotation(n, -math::ProjectOnPlane(d, n));
        plan.emplace_back(p + d, q, p, prevRot);
        if (static_cast<int>(plan.size()) > MaxPlannedEntries) return false;
        prevRot = q;
        p = p + d;
        if (math::Distance(p, GetClosestWaypoint(p, index).ExitPosition) <= kJoinDistanceInSegments * s) break;
    }
    // Joins from the closest recorded waypoint, or from the anchor pose when nothing is
    // recorded yet (the closest lookup falls back to it).
    const TubePosition join = GetClosestWaypoint(p, joinIndex);
    const TubePosition lastEntry = plan.back();
    plan.emplace_back(join.ExitPosition, join.ExitRotation, lastEntry.EnterPosition, lastEntry.EnterRotation);
    return true;
}

engine::Coroutine TubeMovement::RetreatToWaypoint(int index) {
    const float s = StrechedDistance();
    for (int i = 0; i < index; ++i) {
        const std::size_t count = _waypoints.size();
        while (_waypoints.size() == count) {
            // In pieces, so a slow frame drops this one waypoint and no more.
            for (float left = s * engine::Time::deltaTime() * kRetreatSpeedInSegments;
                 left > 0 && _waypoints.size() == count; left -= MaxRetreatPiece)
                Compress(HeadDirection() * std::min(left, MaxRetreatPiece));
            co_await engine::NextFrame{};
        }
    }
    co_await engine::NextFrame{};
}

engine::Coroutine TubeMovement::FollowPath(std::vector<TubePosition> plan) {
    const float s = StrechedDistance();
    const float d = DifferenceDistance();
    TubePosition prevWaypoint = FirstWaypoint();
    for (int i = static_cast<int>(plan.size()) - 1; i >= 0; --i) {
        const TubePosition& entry = plan[static_cast<std::size_t>(i)];
        float t = (_pastDistance / s) * TimePerPlannedEntry;
        while (true) {
            t = math::Clamp(t + engine::Time::deltaTime(), 0.0f, TimePerPlannedEntry);
            const float old = _pastDistance;
            _pastDistance = (t / TimePerPlannedEntry) * s;
            _strechFactor += (_pastDistance - old) / d;
            if (_strechFactor > 1) _strechFactor -= 1;
            SnapToWaypoint(prevWaypoint, entry);
            co_await engine::NextFrame{};
            if (t >= TimePerPlannedEntry) break;
        }
        _waypoints.insert(_waypoints.begin(), entry);
        prevWaypoint = entry;
        _pastDistance = 0;
        if (!_fakeWaypoints.empty()) _fakeWaypoints.pop_back();
    }
    co_await engine::NextFrame{};
    _isForced = false;
}

TubePosition TubeMovement::GetClosestWaypoint(const Vector3& position, int& index) const {
    index = 0;
    TubePosition best = FirstWaypoint();
    float bestDistance = math::Distance(position, best.ExitPosition);
    for (std::size_t i = 1; i < _waypoints.size(); ++i) {
        const float distance = math::Distance(position, _waypoints[i].ExitPosition);
        if (distance < bestDistance) {
            best = _waypoints[i];
            bestDistance = distance;
            index = static_cast<int>(i);
        }
    }
    return best;
}

void TubeMovement::SnapToWaypoint(const TubePosition& previousWaypoint, const TubePosition& NextWaypoint) {
    _segments[0]->SetPosition(LerpTubePosition(previousWaypoint, NextWaypoint, _pastDistance / StrechedDistance()));
    UpdateBodyPositions();
    UpdateLastSegments();
    UpdateHead();
}
