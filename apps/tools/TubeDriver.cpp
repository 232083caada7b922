#include "apps/tools/TubeDriver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "apps/tools/PlayField.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/core/Level.h"
#include "game/input/TubeController.h"
#include "game/tube/Tube.h"
#include "game/tube/TubeExit.h"
#include "game/tube/TubeHead.h"
#include "game/tube/TubeInput.h"
#include "game/tube/TubeMovement.h"
#include "game/tube/TubeSegment.h"
#include "game/tube/TubeWaypoint.h"

using engine::Vector2;
using engine::Vector3;
namespace math = engine::math;

namespace {

constexpr int kFrameBudget = 60 * 60;  // a minute of play per tube
constexpr int kReplanFrames = 30;
// Plans in a row whose route got no shorter before the driver backs off.
constexpr int kStallPlans = 5;
constexpr int kMaxPushBacks = 12;
constexpr float kLookAhead = 0.5f;
// Tightest turn of a head: 40 degrees per recorded segment length (0.375).
constexpr float kTurnRadius = 0.55f;
// Steering wider than this from the head's facing would pull the tube back instead.
constexpr float kMaxSteerAngle = 110.0f;
constexpr float kPullBackAngle = 120.0f;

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

void TubeDriver::Frame(Tube& tube, const Vector2& deflection) {
    Vector3 displacement;
    if (!tube.Input()->IsBlocked() && TubeController::Displacement(deflection, FrameTime, Speed, displacement))
        tube.Input()->SetInput(displacement);
    _engine.Frame(FrameTime);
}

void TubeDriver::PullBack(Tube& tube, int frames) {
    for (int i = 0; i < frames && !tube.IsConnectedToExit() && !tube.Movement()->IsCompressed(); ++i)
        Frame(tube, -Unit(Flat(tube.Movement()->HeadDirection())));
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
    std::size_t ahead = _progress;
    while (ahead + 1 < _path.size() && Distance2(head, _path[ahead]) < kLookAhead) ++ahead;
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
    int pushBacks = 0, sincePlan = kReplanFrames, stalls = 0;
    float bestRoute = std::numeric_limits<float>::infinity();
    bool pulledBackForPlan = false;
    for (int frame = 0; frame < kFrameBudget && !tube.IsConnectedToExit(); ++frame) {
        if (stopWhen && stopWhen()) return false;
        if (tube.Movement()->IsForced() || tube.Input()->IsBlocked()) {
            // Drawn in, or pushed back by a hit: wait, and plan afresh once it is over.
            const bool pushedBack = !tube.Movement()->FakeWaypoints().size() && !tube.IsConnectedToExit();
            _engine.RunUntil([&] { return !tube.Input()->IsBlocked() || tube.IsConnectedToExit(); }, 600, FrameTime);
            if (pushedBack && !tube.IsConnectedToExit()) Say(tube, "pushed back");
            if (pushedBack && !tube.IsConnectedToExit() && ++pushBacks > kMaxPushBacks) return false;
            sincePlan = kReplanFrames;
            continue;
        }
        if (sincePlan >= kReplanFrames) {
            if (!Plan(tube, target)) {
                Say(tube, "no route");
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
                sincePlan = kReplanFrames;
                continue;
            }
            // A route that starts behind the head: pull back along the body first.
            if (_path.size() > 2 && !tube.Movement()->Waypoints().empty() && !pulledBackForPlan) {
                const Vector2 head = Flat(tube.Head()->Position());
                std::size_t ahead = 0;
                while (ahead + 1 < _path.size() && Distance2(head, _path[ahead]) < kLookAhead) ++ahead;
                const Vector2 facing = Unit(Flat(tube.Movement()->HeadDirection()));
                if (std::fabs(math::SignedAngle(facing, Unit(_path[ahead] - head))) > kPullBackAngle) {
                    PullBack(tube, 20);
                    pulledBackForPlan = true;
                    sincePlan = kReplanFrames;
                    continue;
                }
            }
            pulledBackForPlan = false;
        }
        Frame(tube, Steer(tube));
        ++sincePlan;
    }
    // A draw that has begun takes a few frames more.
    _engine.RunUntil([&] { return tube.IsConnectedToExit(); }, 600, FrameTime);
    Say(tube, tube.IsConnectedToExit() ? "connected" : "out of time");
    hits.Reset();
    return tube.IsConnectedToExit();
}
