// Colliders, bodies and cameras come from content files by type name with their fields.
#include <gtest/gtest.h>

#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Prefab.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/data/TempDir.h"
#include "engine/base/StaticState.h"

using namespace engine;

// Writes a prefab to disk, loads and instantiates it, then compares the fields with the file. A
// ray at the end shows that the loaded box also works in physics queries.
TEST(ColliderContent, FieldsLoadByTheirNamesAndTheShapeAnswersQueries) {
    // Declared before the engine, so the folder is destroyed after it.
    engine::testing::TempDir content;
    content.Write("block.json", R"({
      "name": "Block", "layer": 7,
      "components": [
        {"type": "BoxCollider", "center": [0, 0, 1], "size": [2, 2, 2], "isTrigger": true},
        {"type": "Rigidbody", "isKinematic": true}
      ],
      "children": [
        {"name": "Ball", "components": [{"type": "SphereCollider", "radius": 0.25}]},
        {"name": "Pill", "components": [{"type": "CapsuleCollider", "radius": 0.2, "height": 1.5, "direction": 2}]},
        {"name": "Eye", "components": [{"type": "Camera", "fieldOfView": 40}]}
      ]
    })");
    ResetStaticState();
    // Asset paths are relative to this root, so "block.json" below names the file just written.
    AssetDatabase::Reset(content.str());
    Engine engine;
    GameObject* block = Instantiate(AssetDatabase::Current().Load<Prefab>("block.json"), nullptr);
    ASSERT_NE(block, nullptr);
    auto* box = block->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size(), Vector3(2, 2, 2));
    EXPECT_EQ(box->center(), Vector3(0, 0, 1));
    EXPECT_TRUE(box->isTrigger());
    EXPECT_TRUE(block->GetComponent<Rigidbody>()->isKinematic());
    // The sphere, capsule and camera sit on child objects, so the search has to go down from the
    // block.
    EXPECT_FLOAT_EQ(block->GetComponentInChildren<SphereCollider>()->radius(), 0.25f);
    auto* pill = block->GetComponentInChildren<CapsuleCollider>();
    EXPECT_FLOAT_EQ(pill->height(), 1.5f);
    EXPECT_EQ(pill->direction(), 2);
    EXPECT_FLOAT_EQ(block->GetComponentInChildren<Camera>()->fieldOfView(), 40.0f);

    // The trigger box (centre z = 1, half size 1) is hit on the Obstacles layer only.
    RaycastHit hit;
    // The mask 1 << 7 matches the "layer": 7 in the file.
    EXPECT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit, 100, 1 << 7, QueryTriggerInteraction::Collide));
    // The near face is at z = 1 - 1 = 0, and the ray starts at z = -5.
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
    // The same ray now finds nothing, because the box is a trigger. The children's colliders are
    // not triggers, and they do not answer for layer 7 either.
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit, 100, 1 << 7, QueryTriggerInteraction::Ignore));
    ResetStaticState();
}
