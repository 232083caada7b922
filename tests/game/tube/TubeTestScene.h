#pragma once
// A headless run over the real content with a flat floor facing the camera, for the movement,
// collision and input tests: tubes are instances of the game's own tube prefab (with its
// segment and head prefabs), worn with a three-material catalogue skin, so what the tests
// drive is what a level places. Obstacles and decks are plain boxes on the game's layers.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "apps/harness/LevelHarness.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Prefab.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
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
#include "game/tube/TubeInput.h"
#include "game/tube/TubeMovement.h"
#include "game/tube/TubeSegment.h"
#include "game/tube/TubeSegmentCreator.h"
#include "game/tube/TubeSkin.h"
#include "game/tube/TubeWaypoint.h"
#include "tests/game/support/GameContext.h"

namespace tubetest {

using engine::Quaternion;
using engine::Vector3;
namespace math = engine::math;
using Corvanta::Utils::LayersIds;

class TubeTestScene : public harness::LevelHarness {
public:
    static constexpr const char* kTubePrefab = "prefabs/tube.json";
    static constexpr const char* kSegmentPrefab = "prefabs/segment.json";
    // A catalogue skin with three materials, so the segments' material pattern shows.
    static constexpr const char* kSkin = "skins/Candy.json";
    // The segment prefab's stretched and compressed lengths.
    static constexpr float s = 0.375f;
    static constexpr float c = 0.1f;
    static constexpr float dt = kFrameTime;

    TubeTestScene() : LevelHarness(gametest::GameContext::ContentRoot()) {
        physics = &engine.GetSystem<engine::PhysicsWorld>();
        skin = engine::AssetDatabase::Current().Load<TubeSkin>(kSkin);
        if (skin) {
            auto database = std::make_shared<SkinDatabase>();
            database->SetData({skin});
            InstallSkinSystem(database);
        } else {
            InstallSkinSystem();  // the catalogue's default; the load error is in the log
        }
        // The level's floor is one box on the ground layer; this one is larger than the
        // game's so long straight runs stay over it.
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

    // An instance of the tube prefab of `length` segments anchored at `anchor` (in the play
    // plane, at tube height) whose pile points along `direction`, with the given bend limit
    // and turn rate; the segments are the segment prefab's, stretched to `strechedDistance`.
    Tube* AddTube(int length = 8, const Vector3& anchor = Vector3(0, 0, -TubeMovement::Height),
                  const Vector3& direction = Vector3(0, 1, 0), float maxDegreesDelta = 40.0f,
                  float rotationDegreesPerSecond = 5.0f, engine::Transform* parent = nullptr) {
        auto instance = std::make_shared<engine::Prefab>(nlohmann::json{
            {"prefab", kTubePrefab},
            {"overrides",
             {{"creator._tubeLength", length},
              {"movement._maxDegreesDelta", maxDegreesDelta},
              {"movement._rotationDegreesPerSecond", rotationDegreesPerSecond}}}});
        // The segment prefab's TubeSegment carries no id to override; another stretched
        // length takes a copy of the prefab with that one field changed.
        auto segments = strechedDistance == s ? nullptr : SegmentPrefab(strechedDistance);
        engine::GameObject* go = engine::InstantiateWith(instance, parent, [&](engine::GameObject& root) {
            root.transform()->SetPositionAndRotation(anchor, math::LookRotation(direction, Vector3(0, 0, -1)));
            if (segments) root.GetComponent<TubeSegmentCreator>()->SetSegmentTemplate(segments);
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

    void Frames(int n) { Step(n, dt); }

    // Stretched length of the segments of tubes added from now on.
    float strechedDistance = s;
    engine::PhysicsWorld* physics = nullptr;
    std::shared_ptr<TubeSkin> skin;
    engine::GameObject* ground = nullptr;

private:
    static std::shared_ptr<engine::Prefab> SegmentPrefab(float strechedDistance) {
        auto real = engine::AssetDatabase::Current().Load<engine::Prefab>(kSegmentPrefab);
        if (!real) return nullptr;
        nlohmann::json root = real->root();
        for (auto& component : root["components"])
            if (component.value("type", "") == "TubeSegment") component["_strechedDistance"] = strechedDistance;
        return std::make_shared<engine::Prefab>(std::move(root));
    }
};

}  // namespace tubetest
