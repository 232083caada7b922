#include "apps/tools/ObstacleMover.h"

#include <cmath>
#include <cstdio>

#include "apps/tools/TubeDriver.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/PointerEventData.h"
#include "game/core/Level.h"
#include "game/input/Draggable.h"
#include "game/input/Interactor.h"
#include "game/input/Rotatable.h"
#include "game/input/ScreenClickSystem.h"
#include "game/input/ScreenClickZone.h"
#include "game/tube/World.h"

using engine::Vector2;
using engine::Vector3;
namespace math = engine::math;

namespace {

constexpr int kScreenWidth = 1080, kScreenHeight = 1920;
// A finger moves about this far (world units) or this many degrees per frame.
constexpr float kDragStep = 0.08f;
constexpr float kTurnStep = 2.0f;
// Far enough to take a block to the end of any groove.
constexpr float kSlideReach = 6.0f;
// Frames for the physics step to apply the last move before the next gesture.
constexpr int kSettleFrames = 3;

// The face of an obstacle's body that looks at the camera, where a finger lands on it.
Vector3 FrontOf(const engine::Rigidbody& body, float along = 0.0f) {
    const engine::Transform* t = body.transform();
    return t->position() + t->up() * along - World::Forward() * (0.5f * t->lossyScale().z);
}

}  // namespace

ObstacleMover::ObstacleMover(engine::Engine& engine, Level& level) : _engine(engine) {
    for (Interactable* obstacle : level.gameObject()->GetComponentsInChildren<Interactable>())
        if (obstacle->Body()) _obstacles.push_back(obstacle);
    if (_obstacles.empty()) return;
    // In the game scene its own camera and router are used; a bare level gets the game
    // scene's camera pose and a router of its own.
    _camera = engine::Camera::main();
    _router = engine::FindObjectOfType<ScreenClickSystem>();
    _interactor = engine::FindObjectOfType<Interactor>();
    engine::ConstructionBatch batch;
    if (!_camera) {
        engine::Camera::SetScreenSize(kScreenWidth, kScreenHeight);
        auto* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform()->SetPositionAndRotation(Vector3(0, -4.6f, -22.8f), math::Euler(-12, 0, 0));
        _camera = cameraObject->AddComponent<engine::Camera>();
        batch.AddRoot(cameraObject);
    }
    if (!_router || !_interactor) {
        auto* input = engine::GameObject::Create("Input");
        _interactor = input->AddComponent<Interactor>();
        _router = input->AddComponent<ScreenClickSystem>();
        _router->AddSystem(_interactor);
        batch.AddRoot(input);
    }
}

Vector2 ObstacleMover::ScreenOf(const Vector3& world) const {
    const Vector3 p = _camera->WorldToScreenPoint(world);
    return Vector2(p.x, p.y);
}

std::vector<ObstacleMover::Move> ObstacleMover::Moves() const {
    std::vector<Move> moves;
    for (int i = 0; i < Count(); ++i) {
        if (dynamic_cast<Draggable*>(_obstacles[static_cast<std::size_t>(i)])) {
            moves.push_back({i, -1});
            moves.push_back({i, 1});
        } else {
            moves.push_back({i, 1});
            moves.push_back({i, 2});
        }
    }
    return moves;
}

std::string ObstacleMover::Describe(const Move& move) const {
    const Interactable* o = _obstacles.at(static_cast<std::size_t>(move.obstacle));
    const std::string name = o->gameObject()->transform()->parent()
                                 ? o->gameObject()->transform()->parent()->gameObject()->name()
                                 : o->gameObject()->name();
    if (dynamic_cast<const Draggable*>(o)) return name + (move.target < 0 ? " slid back" : " slid forward");
    return name + (move.target == 1 ? " turned a quarter" : " turned a half");
}

bool ObstacleMover::Gesture(Interactable& obstacle, const Vector3& grab, const std::vector<Vector3>& path, bool release) {
    engine::ui::PointerEventData e;
    e.position = e.pressPosition = ScreenOf(grab);
    _router->OnPointerDown(e);
    const bool held = _interactor->Current() == &obstacle;
    for (const Vector3& p : path) {
        const Vector2 next = ScreenOf(p);
        e.delta = next - e.position;
        e.position = next;
        e.dragging = true;
        _router->OnDrag(e);
        _engine.Frame(TubeDriver::FrameTime);
    }
    if (!release) return held;
    _router->OnPointerUp(e);
    for (int i = 0; i < kSettleFrames; ++i) _engine.Frame(TubeDriver::FrameTime);
    return held;
}

bool ObstacleMover::Perform(const Move& move, float portion, bool release) {
    Interactable* obstacle = _obstacles.at(static_cast<std::size_t>(move.obstacle));
    engine::Rigidbody* body = obstacle->Body();
    std::vector<Vector3> path;
    if (dynamic_cast<Draggable*>(obstacle)) {
        const Vector3 grab = FrontOf(*body);
        const Vector3 axis = obstacle->AxisVector() * static_cast<float>(move.target);
        for (float d = kDragStep; d <= kSlideReach * portion; d += kDragStep) path.push_back(grab + axis * d);
        return Gesture(*obstacle, grab, path, release);
    }
    auto* bar = static_cast<Rotatable*>(obstacle);
    // Grab two thirds of the way out and sweep the finger around the pivot.
    const float length = body->transform()->lossyScale().y;
    const Vector3 pivot = body->transform()->position() - body->transform()->up() * (0.5f * length);
    const Vector3 grab = FrontOf(*body, length / 6.0f);
    const Vector3 arm = grab - pivot;
    const float sweep = (90.0f * static_cast<float>(move.target) + 4.0f) * portion;
    // The way the bar may turn from where it is now.
    const float sign = bar->Clamp(1.0f) > 0 ? 1.0f : -1.0f;
    for (float a = kTurnStep; a <= sweep; a += kTurnStep)
        path.push_back(pivot + math::AngleAxis(sign * a, obstacle->AxisVector()) * arm);
    return Gesture(*obstacle, grab, path, release);
}
