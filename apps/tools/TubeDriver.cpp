#include "apps/tools/TubeDriver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "apps/tools/PlayField.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/core/Level.h"
#include "game/input/TubeController.h"
#include "game/tube/Tube.h"
#include "game/tube/TubeExit.h"
#include "game/tube/LayersIds.h"
#include "game/tube/TubeHead.h"
#include "game/tube/TubeInput.h"
#include "game/tube/TubeMovement.h"
#include "game/tube/TubeSegment.h"
#include "game/tube/TubeWaypoint.h"

using engine::Vector2;
using engine::Vector3;
namespace math = engine::math;

namespace {

constexpr float kReplanTime = 0.5f;
// Plans in a row whose route got no shorter before the driver backs off.
constexpr int kStallPlans = 5;
// Tightest turn of a head: 40 degrees per recorded segment length (0.375).
constexpr float kTurnRadius = 0.55f;
// Steering wider than this from the head's facing would pull the tube back instead.
constexpr float kMaxSteerAngle = 110.0f;
constexpr float kPullBackAngle = 120.0f;
// The first move from the anchor goes no further than the first waypoint (one recorded
// segment length) in one frame.
constexpr float kAnchorStep = 0.375f;
// Deliberate bumps: how many per tube, how far into the drive the first comes and how long
// a tube drives between two, and which wall points are worth aiming at.
constexpr int kBumpsPerTube = 2;
constexpr float kFirstBumpAfter = 0.6f;
constexpr float kBumpEvery = 2.0f;
constexpr float kBumpRetry = 0.25f;
constexpr float kBumpReachMin = 0.6f, kBumpReachMax = 3.5f;
constexpr float kBumpMaxAngle = 50.0f;
constexpr float kBumpAimTime = 3.0f;
// After a push-back the tube must move this far within this long on its own steering.
constexpr float kSteerAgainDistance = 0.15f;
constexpr float kSteerAgainTime = 1.5f;

Vector2 Flat(const Vector3& v) { return Vector2(v.x, v.y); }

Vector2 Rotated(const Vector2& v, float degrees) {
    const float r = degrees * 3.14159265f / 180.0f;
    return Vector2(v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r));
}

float Distance2(const Vector2& a, const Vector2& b) { return std::hypot(a.x - b.x, a.y - b.y); }

Vector2 Unit(const Vector2& v) {
    const float length = std::hypot(v.x, v.y);
    return length > 1e-6f ? Vector2(v.x / length, v.y / length) : Vector2(0, 0);
}

}  // namespace

void TubeDriver::Say(Tube& tube, const char* what) const {
    if (!Verbose) return;
    const Vector3 head = tube.Head() ? tube.Head()->Position() : Vector3(0);
    std::printf("  %s: %s at (%.2f, %.2f)\n", tube.gameObject()->name().c_str(), what, head.x, head.y);
}

float TubeDriver::PeekFrameTime() {
    if (!Uneven) return FrameTime;
    if (_pendingFrameTime <= 0) {
        std::uniform_real_distribution<float> logTime(std::log(FastestFrame), std::log(SlowestFrame));
        _pendingFrameTime = std::exp(logTime(FrameTimes));
    }
    return _pendingFrameTime;
}

float TubeDriver::NextFrameTime() {
    const float dt = PeekFrameTime();
    _pendingFrameTime = 0;
    return dt;
}

float TubeDriver::Frame(Tube& tube, const Vector2& deflection) {
    const float dt = NextFrameTime();
    if (BeforeFrame) BeforeFrame();
    DrivenSeconds += dt;
    Vector2 stick = Hand ? Hand(deflection, dt) : deflection;
    // Still at the anchor the game leaves straight ahead whatever the deflection, and turns
    // only from its first waypoint on: a slow frame at full deflection would go straight
    // ahead its whole way, into a wall just ahead. The stick is eased so that such a frame
    // ends at about the first waypoint, as a player on a slow phone nudges it.
    if (tube.Movement() && tube.Movement()->Waypoints().empty() && Speed * dt > kAnchorStep)
        stick = stick * (kAnchorStep / (Speed * dt));
    // Through the controller's own driving, exactly as the joystick feeds the tube.
    TubeController::Drive(tube, stick, dt, Speed);
    _engine.Frame(dt);
    if (AfterFrame) AfterFrame();
    return dt;
}

bool TubeDriver::Wait(Tube& tube, const std::function<bool()>& done, float seconds) {
    for (float t = 0; t < seconds; t += Frame(tube, Vector2(0, 0)))
        if (done()) return true;
    return done();
}

void TubeDriver::PullBack(Tube& tube, int frames) {
    // `frames` at 60 a second, whatever the frame rate.
    const float seconds = static_cast<float>(frames) / 60.0f;
    for (float t = 0; t < seconds && !tube.IsConnectedToExit() && !tube.Movement()->IsCompressed();)
        t += Frame(tube, -Unit(Flat(tube.Movement()->HeadDirection())));
}

bool TubeDriver::Bump(Tube& tube, int bumpIndex, bool& aimed) {
    aimed = false;
    const Vector2 head = Flat(tube.Head()->Position());
    const Vector2 facing = Unit(Flat(tube.Movement()->HeadDirection()));
    // Aim at the nearest wall side (even bumps) or wall end (odd bumps) ahead of the head.
    bool found = false;
    Vector2 target(0, 0);
    float best = std::numeric_limits<float>::infinity();
    for (auto* box : _level.gameObject()->GetComponentsInChildren<engine::BoxCollider>()) {
        if (box->gameObject()->layer() != Corvanta::Utils::LayersIds::Obstacles || box->isTrigger()) continue;
        const auto b = box->bounds();
        std::vector<Vector2> points;
        if (bumpIndex % 2 == 0) {
            points.emplace_back(std::clamp(head.x, b.min.x, b.max.x), std::clamp(head.y, b.min.y, b.max.y));
        } else if (b.size().x >= b.size().y) {
            points.emplace_back(b.min.x, b.center().y);
            points.emplace_back(b.max.x, b.center().y);
        } else {
            points.emplace_back(b.center().x, b.min.y);
            points.emplace_back(b.center().x, b.max.y);
        }
        for (const Vector2& p : points) {
            const float d = Distance2(head, p);
            if (d < kBumpReachMin || d > kBumpReachMax || d >= best) continue;
            if (std::fabs(math::SignedAngle(facing, Unit(p - head))) > kBumpMaxAngle) continue;
            best = d;
            target = p;
            found = true;
        }
    }
    if (!found) return true;  // nothing ahead worth bumping into from here
    aimed = true;
    Say(tube, bumpIndex % 2 == 0 ? "bumping into a wall" : "bumping into a wall end");
    int hits = 0;
    engine::Subscription counting = tube.CollidedWithObstacle.Add([&hits](const engine::Collision&) { ++hits; });
    for (float t = 0; t < kBumpAimTime && hits == 0 && !tube.Input()->IsBlocked() && !tube.IsConnectedToExit();) {
        const Vector2 now = Flat(tube.Head()->Position());
        const Vector2 f = Unit(Flat(tube.Movement()->HeadDirection()));
        Vector2 wanted = Unit(target - now);
        const float angle = math::SignedAngle(f, wanted);
        if (std::fabs(angle) > kMaxSteerAngle) wanted = Rotated(f, angle > 0 ? kMaxSteerAngle : -kMaxSteerAngle);
        t += Frame(tube, wanted);
    }
    counting.Reset();
    if (hits == 0 || tube.IsConnectedToExit()) return true;
    if (!Wait(tube, [&] { return !tube.Input()->IsBlocked(); }, 10.0f)) {
        _failure = "the push-back after a bump never ended";
        return false;
    }
    if (!SteersAgain(tube)) {
        _failure = "could not be steered after a bump";
        return false;
    }
    return true;
}

bool TubeDriver::SteersAgain(Tube& tube) {
    // Forward along a fresh route first, then straight back: either must move the head by
    // the player's own steering (push-backs do not count).
    for (int attempt = 0; attempt < 2; ++attempt) {
        float moved = 0;
        if (attempt == 0 && !Plan(tube, Flat(_target))) continue;
        for (float t = 0; t < kSteerAgainTime && moved < kSteerAgainDistance && !tube.IsConnectedToExit();) {
            if (tube.Input()->IsBlocked()) {
                t += Frame(tube, Vector2(0, 0));
                continue;
            }
            const Vector3 before = tube.Head()->Position();
            const Vector2 wanted = attempt == 0 ? Steer(tube) : -Unit(Flat(tube.Movement()->HeadDirection()));
            t += Frame(tube, wanted);
            if (!tube.Input()->IsBlocked()) moved += math::Distance(before, tube.Head()->Position());
        }
        if (moved >= kSteerAgainDistance || tube.IsConnectedToExit()) return true;
    }
    return false;
}

bool TubeDriver::Plan(Tube& tube, const Vector2& target) {
    PlayField field(tube, _fieldMin, _fieldMax);
    if (!tube.Movement()->Waypoints().empty())
        field.BlockTurningCircles(Flat(tube.Head()->Position()), Unit(Flat(tube.Movement()->HeadDirection())), kTurnRadius);
    // A head nearer the camera than floor height rides a bridge.
    const bool raised = tube.Head()->Position().z < -TubeMovement::Height - 0.3f;
    _path = field.FindPath(Flat(tube.Head()->Position()), target, raised);
    if (_path.empty()) return false;
    _progress = 0;
    return true;
}

Vector2 TubeDriver::Steer(Tube& tube) {
    const Vector2 head = Flat(tube.Head()->Position());
    const Vector2 facing = Unit(Flat(tube.Movement()->HeadDirection()));
    // Still at the anchor: the first move can only go straight ahead.
    if (tube.Movement()->Waypoints().empty()) return facing;
    // Nearest path point from the progress so far on, then the point a look-ahead further.
    float best = std::numeric_limits<float>::infinity();
    for (std::size_t i = _progress; i < std::min(_path.size(), _progress + 40); ++i) {
        const float d = Distance2(head, _path[i]);
        if (d < best) {
            best = d;
            _progress = i;
        }
    }
    // Never nearer than the coming frame carries the head: a long frame steers once for all
    // of its way.
    const float lookAhead = std::max(LookAhead, Speed * PeekFrameTime());
    std::size_t ahead = _progress;
    while (ahead + 1 < _path.size() && Distance2(head, _path[ahead]) < lookAhead) ++ahead;
    Vector2 wanted = Unit(_path[ahead] - head);
    const float angle = math::SignedAngle(facing, wanted);
    if (std::fabs(angle) > kMaxSteerAngle) wanted = Rotated(facing, angle > 0 ? kMaxSteerAngle : -kMaxSteerAngle);
    return wanted;
}

bool TubeDriver::Drive(Tube& tube, const std::function<bool()>& stopWhen) {
    TubeExit* exit = nullptr;
    if (!_level.TryGetExit(&tube, exit) || !exit || !exit->Waypoint() || !tube.Head() || !tube.Input()) return false;
    // Any touch of the exit draws the tube in, so the route may end on the exit itself.
    const Vector2 target = Flat(exit->Waypoint()->Position());
    _target = exit->Waypoint()->Position();
    _failure.clear();

    engine::Subscription hits;
    if (Verbose)
        hits = tube.CollidedWithObstacle.Add([&tube](const engine::Collision& c) {
            const auto segments = tube.Movement()->Segments();
            auto* segment = c.gameObject ? c.gameObject->GetComponent<TubeSegment>() : nullptr;
            const long index = segment ? std::find(segments.begin(), segments.end(), segment) - segments.begin() : -1;
            const Vector3 p = segment ? segment->Position().ExitPosition : Vector3(0);
            const Vector3 q = segment ? segment->Position().EnterPosition : Vector3(0);
            const Vector3 h = tube.Head()->Position();
            std::printf("  hit %s (%s, index %ld, (%.2f, %.2f)-(%.2f, %.2f)) by head at (%.2f, %.2f)\n",
                        c.gameObject ? c.gameObject->name().c_str() : "?",
                        segment && segment->Parent() ? segment->Parent()->gameObject()->name().c_str() : "-", index,
                        q.x, q.y, p.x, p.y, h.x, h.y);
        });
    int pushBacks = 0, stalls = 0, bumps = 0;
    float sincePlan = kReplanTime, driven = 0, nextBump = kFirstBumpAfter;
    float bestRoute = std::numeric_limits<float>::infinity();
    bool pulledBackForPlan = false;
    for (float elapsed = 0; elapsed < TimeBudget && !tube.IsConnectedToExit();) {
        if (stopWhen && stopWhen()) return false;
        if (tube.Movement()->IsForced() || tube.Input()->IsBlocked()) {
            // Drawn in, or pushed back by a hit: wait, and plan afresh once it is over.
            const bool pushedBack = !tube.Movement()->FakeWaypoints().size() && !tube.IsConnectedToExit();
            if (!Wait(tube, [&] { return !tube.Input()->IsBlocked() || tube.IsConnectedToExit(); }, 10.0f)) {
                _failure = "stayed blocked";
                return false;
            }
            if (pushedBack && !tube.IsConnectedToExit()) Say(tube, "pushed back");
            if (pushedBack && !tube.IsConnectedToExit() && ++pushBacks > MaxPushBacks) {
                _failure = "pushed back too often";
                return false;
            }
            sincePlan = kReplanTime;
            continue;
        }
        if (Bumps && bumps < kBumpsPerTube && driven >= nextBump && !tube.Movement()->Waypoints().empty()) {
            bool aimed = false;
            if (!Bump(tube, bumps, aimed)) return false;
            // Nothing to aim at from here: look again a little further on.
            if (aimed) ++bumps;
            nextBump = driven + (aimed ? kBumpEvery : kBumpRetry);
            sincePlan = kReplanTime;
            bestRoute = std::numeric_limits<float>::infinity();
            continue;
        }
        if (sincePlan >= kReplanTime) {
            if (!Plan(tube, target)) {
                Say(tube, "no route");
                _failure = "no route";
                return false;
            }
            sincePlan = 0;
            if (Verbose) {
                const Vector3 h = tube.Head()->Position();
                const Vector3 f = tube.Movement()->HeadDirection();
                std::printf("  plan from (%.2f, %.2f) facing (%.2f, %.2f):", h.x, h.y, f.x, f.y);
                for (std::size_t i = 0; i < _path.size(); i += 8) std::printf(" (%.2f, %.2f)", _path[i].x, _path[i].y);
                std::printf("\n");
            }
            float route = 0;
            for (std::size_t i = 1; i < _path.size(); ++i) route += Distance2(_path[i - 1], _path[i]);
            if (route < bestRoute - 0.1f) {
                bestRoute = route;
                stalls = 0;
            } else if (++stalls >= kStallPlans) {
                // Circling or wedged: go back a stretch and try again.
                Say(tube, "stalled, pulling back");
                PullBack(tube, 40);
                bestRoute = std::numeric_limits<float>::infinity();
                stalls = 0;
                sincePlan = kReplanTime;
                continue;
            }
            // A route that starts behind the head: pull back along the body first.
            if (_path.size() > 2 && !tube.Movement()->Waypoints().empty() && !pulledBackForPlan) {
                const Vector2 head = Flat(tube.Head()->Position());
                std::size_t ahead = 0;
                while (ahead + 1 < _path.size() && Distance2(head, _path[ahead]) < 0.5f) ++ahead;
                const Vector2 facing = Unit(Flat(tube.Movement()->HeadDirection()));
                if (std::fabs(math::SignedAngle(facing, Unit(_path[ahead] - head))) > kPullBackAngle) {
                    PullBack(tube, 20);
                    pulledBackForPlan = true;
                    sincePlan = kReplanTime;
                    continue;
                }
            }
            pulledBackForPlan = false;
        }
        const float dt = Frame(tube, Steer(tube));
        sincePlan += dt;
        elapsed += dt;
        driven += dt;
    }
    // A draw (or a push-back) that has begun takes a few frames more; a tube merely out of
    // time is left where it is.
    Wait(tube, [&] { return tube.IsConnectedToExit() || (!tube.Movement()->IsForced() && !tube.Input()->IsBlocked()); },
         10.0f);
    if (!tube.IsConnectedToExit() && _failure.empty()) _failure = "out of time";
    Say(tube, tube.IsConnectedToExit() ? "connected" : "out of time");
    hits.Reset();
    return tube.IsConnectedToExit();
}
