#pragma once
// A headless scene with a flat ground facing the camera and tubes built from small in-code
// templates through the real Tube start-up, for the movement, collision and input tests.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/StaticState.h"
#include "engine/data/Instantiate.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/Prefab.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Material.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/Level.h"
#include "game/economy/SkinDatabase.h"
#include "game/economy/SkinSystem.h"
#include "game/tube/LayersIds.h"
#include "game/tube/Tube.h"
#include "game/tube/TubeCollisionEvents.h"
#include "game/tube/TubeCollisionListener.h"
#include "game/tube/TubeExit.h"
#include "game/tube/TubeHeadCreator.h"
#include "game/tube/TubeInput.h"
#include "game/tube/TubeMovement.h"
#include "game/tube/TubeSegment.h"
#include "game/tube/TubeSegmentCreator.h"
#include "game/tube/TubeSkin.h"
#include "game/tube/TubeWaypoint.h"

namespace tubetest {

using engine::Quaternion;
using engine::Vector3;
namespace math = engine::math;
using Corvanta::Utils::LayersIds;

inline nlohmann::json Euler(const Quaternion& q) {
    const Vector3 e = math::EulerAngles(q);
    return nlohmann::json::array({e.x, e.y, e.z});
}

// The segment's bones point their up along the root's forward and their forward along the
// root's up, which faces the camera.
inline Quaternion BoneRotation() { return math::LookRotation(Vector3(0, 1, 0), Vector3(0, 0, 1)); }

inline std::shared_ptr<engine::Prefab> SegmentTemplate(float length = 0.1f, float strechedDistance = 0.375f) {
    nlohmann::json bone = {{"transform", {{"rotation", Euler(BoneRotation())}}}};
    nlohmann::json enter = bone, middle = bone, exit = bone;
    enter["name"] = "Enter";
    enter["id"] = "enter";
    middle["name"] = "Middle";
    middle["id"] = "middle";
    middle["transform"]["position"] = {0, 0, length * 0.5f};
    exit["name"] = "Exit";
    exit["id"] = "exit";
    exit["transform"]["position"] = {0, 0, length};
    return std::make_shared<engine::Prefab>(nlohmann::json{
        {"name", "Segment"},
        {"layer", LayersIds::Tubes},
        {"components",
         {{{"type", "TubeSegment"},
           {"_enter", "#enter"},
           {"_middle", "#middle"},
           {"_exit", "#exit"},
           {"_collider", "#box"},
           {"_renderer", "#renderer"},
           {"_strechedDistance", strechedDistance}},
          {{"type", "BoxCollider"}, {"id", "box"}},
          {{"type", "SkinnedMeshRenderer"}, {"id", "renderer"}}}},
        {"children", {enter, middle, exit}}});
}

inline std::shared_ptr<engine::Prefab> HeadTemplate() {
    return std::make_shared<engine::Prefab>(nlohmann::json{
        {"name", "Head"},
        {"layer", LayersIds::Tubes},
        {"components",
         {{{"type", "TubeHead"}, {"_rigidbody", "#body"}},
          {{"type", "Rigidbody"}, {"id", "body"}},
          {{"type", "BoxCollider"}}}}});
}

inline std::shared_ptr<engine::Prefab> TubeTemplate(int length) {
    return std::make_shared<engine::Prefab>(nlohmann::json{
        {"name", "Tube"},
        {"id", "tube"},
        {"components",
         {{{"type", "Tube"},
           {"_tubeCreator", "#creator"},
           {"_tubeHeadCreator", "#heads"},
           {"_segmentCreator", "#segments"},
           {"_tubeMovement", "#movement"},
           {"_tubeCollision", "#events"},
           {"_tubeCollisionListener", "#listener"},
           {"_tubeInput", "#input"}},
          {{"type", "TubeCreator"}, {"id", "creator"}, {"_segmentCreator", "#segments"}, {"_tubeLength", length}},
          {{"type", "TubeSegmentCreator"}, {"id", "segments"}},
          {{"type", "TubeHeadCreator"}, {"id", "heads"}},
          {{"type", "TubeMovement"}, {"id", "movement"}, {"_floorLayerMask", 1 << LayersIds::Ground}},
          {{"type", "TubeCollisionEvents"}, {"id", "events"}},
          {{"type", "TubeCollisionListener"}, {"id", "listener"}, {"_tube", "#tube"},
           {"_obstaclesLayerMask", 1 << LayersIds::Obstacles}},
          {{"type", "TubeInput"}, {"id", "input"}, {"_tube", "#tube"}}}}});
}

class TubeTestScene {
public:
    static constexpr float s = 0.375f;
    static constexpr float c = 0.1f;
    static constexpr float dt = 1.0f / 60.0f;

    TubeTestScene() {
        physics = &engine.GetSystem<engine::PhysicsWorld>();
        skin = std::make_shared<TubeSkin>();
        skin->SetMaterials({std::make_shared<engine::Material>(), std::make_shared<engine::Material>(),
                            std::make_shared<engine::Material>()});
        engine::ResetStaticState();
        skin->SetName("Test");
        auto database = std::make_shared<SkinDatabase>();
        database->SetData({skin});
        engine::GameObject* skins = nullptr;
        {
            engine::ConstructionBatch batch;
            skins = engine::GameObject::Create("Skins");
            skins->AddComponent<SkinSystem>()->SetDatabase(database);
            batch.AddRoot(skins);
        }
        ground = AddBox("Ground", LayersIds::Ground, Vector3(0, 0, 0.5f), Vector3(200, 200, 1));
        // Frame time as the headless frames will have it, for code run outside a frame.
        engine.clock().deltaTime = dt;
    }

    // A solid box; its camera-side face is at z = centre.z - size.z / 2.
    engine::GameObject* AddBox(const std::string& name, int layer, const Vector3& centre, const Vector3& size) {
        auto* go = engine::GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(centre);
        go->AddComponent<engine::BoxCollider>()->SetSize(size);
        return go;
    }

    // A tube anchored at `anchor` (in the play plane, at tube height) whose pile points along
    // `direction`.
    Tube* AddTube(int length = 8, const Vector3& anchor = Vector3(0, 0, -TubeMovement::Height),
                  const Vector3& direction = Vector3(0, 1, 0), float maxDegreesDelta = 40.0f,
                  float rotationDegreesPerSecond = 5.0f, engine::Transform* parent = nullptr) {
        auto segmentTemplate = SegmentTemplate(0.1f, strechedDistance);
        auto headTemplate = HeadTemplate();
        engine::GameObject* go = engine::InstantiateWith(TubeTemplate(length), parent, [&](engine::GameObject& root) {
            root.transform()->SetPositionAndRotation(anchor, math::LookRotation(direction, Vector3(0, 0, -1)));
            root.GetComponent<TubeSegmentCreator>()->SetSegmentTemplate(segmentTemplate);
            root.GetComponent<TubeHeadCreator>()->SetHeadTemplate(headTemplate);
            auto* movement = root.GetComponent<TubeMovement>();
            movement->SetMaxDegreesDelta(maxDegreesDelta);
            movement->SetRotationDegreesPerSecond(rotationDegreesPerSecond);
        });
        return go ? go->GetComponent<Tube>() : nullptr;
    }

    // A level whose tubes are made (as its children) and paired inside `fill`; everything
    // wakes together afterwards, the level first, as when a level template is instantiated.
    Level* AddLevel(const std::function<void(Level&, engine::Transform*)>& fill) {
        engine::ConstructionBatch batch;
        auto* go = engine::GameObject::Create("Level");
        auto* level = go->AddComponent<Level>();
        fill(*level, go->transform());
        batch.AddRoot(go);
        return level;
    }

    // An exit whose waypoint sits at `position` facing `up` (the way a tube leaves it).
    TubeExit* AddExit(const Vector3& position, const Vector3& up, const Vector3& colliderSize = Vector3(0.3f, 0.3f, 0.3f)) {
        auto* go = engine::GameObject::Create("Exit");
        go->SetLayer(0);
        go->transform()->SetPosition(position);
        go->AddComponent<engine::BoxCollider>()->SetSize(colliderSize);
        auto* marker = engine::GameObject::Create("Waypoint", go->transform());
        marker->transform()->SetPositionAndRotation(position, math::LookRotation(Vector3(0, 0, -1), up));
        auto* exit = go->AddComponent<TubeExit>();
        exit->SetWaypoint(marker->AddComponent<TubeWaypoint>());
        return exit;
    }

    void Frames(int n) { engine.RunFrames(n, dt); }

    engine::Engine engine;
    // Stretched length of the segments of tubes added from now on.
    float strechedDistance = s;
    engine::PhysicsWorld* physics = nullptr;
    std::shared_ptr<TubeSkin> skin;
    engine::GameObject* ground = nullptr;
};

}  // namespace tubetest
