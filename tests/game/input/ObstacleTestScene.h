/*
 * Builds a small physics scene in which pointer input at world points can be tried on sliding
 * blocks and turning bars. The constructor sets up the camera, the interactor and the router;
 * tests then add walls and movable pieces and run frames so that physics applies what a drag asked
 * for. World points go through the camera to become pointer events, so presses take the same route
 * from screen to object as a player's.
 */
#pragma once
// A headless scene for the movable-obstacle tests: a camera looking at the play field like the
// game's, a pointer router with an Interactor, and helpers that add walls, blocks and bars.
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/PointerEventData.h"
#include "game/input/Draggable.h"
#include "game/input/Interactor.h"
#include "game/input/Rotatable.h"
#include "game/input/ScreenClickSystem.h"
#include "game/input/ScreenClickZone.h"
#include "game/tube/LayersIds.h"

namespace obstacletest {

using engine::Vector2;
using engine::Vector3;
namespace math = engine::math;
using Corvanta::Utils::LayersIds;

// Each layer number becomes one bit, so layer 3 would add 8. Blocks and bars sit on Interactables
// themselves, which makes them obstacles to one another and puts a piece's own layer in its mask.
constexpr int kObstacles = (1 << LayersIds::Obstacles) | (1 << LayersIds::Interactables) | (1 << LayersIds::Tubes);

class ObstacleTestScene {
public:
    static constexpr float dt = 1.0f / 60.0f;

    ObstacleTestScene() {
        // The result is not used; the call is made so that the physics world is there before
        // colliders and bodies are added.
        engine.GetSystem<engine::PhysicsWorld>();
        engine::Camera::SetScreenSize(1080, 1920);
        engine::ConstructionBatch batch;
        auto* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        // The play field lies around z = 0, so the faces nearest the camera have the lower z.
        cameraObject->transform()->SetPosition(Vector3(0, 0, -20));
        camera = cameraObject->AddComponent<engine::Camera>();
        auto* input = engine::GameObject::Create("Input");
        interactor = input->AddComponent<Interactor>();
        router = input->AddComponent<ScreenClickSystem>();
        // The router passes events just to systems it has been given, so Release would not reach
        // the interactor without this.
        router->AddSystem(interactor);
        batch.AddRoot(cameraObject);
        batch.AddRoot(input);
        // Gives code that reads the clock before the first frame the same step that Frames uses.
        engine.clock().deltaTime = dt;
    }

    // The size goes on the collider and the scale stays at one, whereas blocks and bars have a
    // unit collider stretched by their scale. A wall has no rigidbody, so it stays put.
    engine::GameObject* AddWall(const Vector3& centre, const Vector3& size) {
        auto* go = engine::GameObject::Create("Wall");
        go->SetLayer(LayersIds::Obstacles);
        go->transform()->SetPosition(centre);
        go->AddComponent<engine::BoxCollider>()->SetSize(size);
        return go;
    }

    // A block of `size` (its x along its axis) at `centre`, sliding along world X.
    Draggable* AddBlock(const Vector3& centre, const Vector3& size) {
        engine::ConstructionBatch batch;
        auto* go = engine::GameObject::Create("Block");
        go->SetLayer(LayersIds::Interactables);
        go->transform()->SetPosition(centre);
        go->transform()->SetLocalScale(size);
        auto* body = go->AddComponent<engine::Rigidbody>();
        // A kinematic body is not pushed by forces or contacts, so it moves just where the drag
        // sends it.
        body->SetIsKinematic(true);
        go->AddComponent<engine::BoxCollider>()->SetSize(Vector3(1));
        auto* block = go->AddComponent<Draggable>();
        block->SetUp(body, engine::LayerMask{kObstacles}, Axes::X, true);
        batch.AddRoot(go);
        return block;
    }

    // A bar of `length` pointing along `rest` from its pivot, turning about World.Forward.
    Rotatable* AddBar(const Vector3& pivot, const Vector3& rest, float length, bool clockwise) {
        engine::ConstructionBatch batch;
        auto* go = engine::GameObject::Create("Bar");
        go->SetLayer(LayersIds::Interactables);
        // The bar's centre lies half its length from the pivot: with the pivot at the origin, rest
        // (0, 1, 0) and length 3 it is at (0, 1.5, 0). The rotation turns local Y along rest,
        // which is why the length goes into the Y scale.
        go->transform()->SetPositionAndRotation(pivot + math::Normalized(rest) * (length * 0.5f),
                                                math::LookRotation(Vector3(0, 0, 1), rest));
        go->transform()->SetLocalScale(Vector3(0.5f, length, 1.5f));
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        go->AddComponent<engine::BoxCollider>()->SetSize(Vector3(1));
        auto* marker = engine::GameObject::Create("Pivot", go->transform());
        // In local units the near end is at -0.5. With a length of 3 that is 1.5 back from the
        // centre, exactly at the pivot.
        marker->transform()->SetLocalPosition(Vector3(0, -0.5f, 0));
        auto* bar = go->AddComponent<Rotatable>();
        bar->SetUp(body, engine::LayerMask{kObstacles}, Axes::Z, true);
        bar->SetPivot(marker->transform(), clockwise);
        batch.AddRoot(go);
        return bar;
    }

    Vector2 ScreenOf(const Vector3& world) const {
        const Vector3 p = camera->WorldToScreenPoint(world);
        return Vector2(p.x, p.y);
    }
    engine::ui::PointerEventData At(const Vector3& world) const {
        engine::ui::PointerEventData e;
        // Both positions are the same, so an event made here carries no travel since the press,
        // even when used as a drag.
        e.position = e.pressPosition = ScreenOf(world);
        return e;
    }
    // Skips the router, so the result is the interactor's own claim.
    bool Press(const Vector3& world) {
        auto e = At(world);
        return interactor->OnPointerDown(e);
    }
    bool Drag(const Vector3& world) {
        auto e = At(world);
        return interactor->OnDrag(e);
    }
    void Release() {
        auto e = At(Vector3(0));
        // Goes through the router with a fixed point at the origin, wherever the press was.
        router->OnPointerUp(e);
    }
    void Frames(int n) { engine.RunFrames(n, dt); }

    // The objects the pointers below refer to live in this engine, so they must not be used after
    // the scene is gone.
    engine::Engine engine;
    engine::Camera* camera = nullptr;
    Interactor* interactor = nullptr;
    ScreenClickSystem* router = nullptr;
};

}  // namespace obstacletest
