/*
 * Checks the transform hierarchy on small trees: how local poses combine into world poses, what
 * reparenting preserves, how active state follows the parent, and how siblings are ordered. Each
 * test builds its own Engine before creating objects, and new objects without a parent become
 * roots of the active scene.
 */
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include "tests/engine/ExpectVector.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

using namespace engine;
using namespace engine::math;

using engine::testing::ExpectVec;

TEST(Transform, WorldPoseComposesThroughParents) {
    Engine engine;
    auto* parent = GameObject::Create("P")->transform();
    auto* child = GameObject::Create("C", parent)->transform();
    parent->SetPosition({1, 0, 0});
    parent->SetRotation(Euler(0, 0, 90));
    parent->SetLocalScale({2, 2, 2});
    child->SetLocalPosition({1, 0, 0});
    // Scale, then rotate, then translate: (1,0,0) doubles to (2,0,0), a quarter turn about z gives
    // (0,2,0), and the parent's position adds up to (1,2,0).
    ExpectVec(child->position(), {1, 2, 0});
    ExpectVec(child->up(), Left);
    ExpectVec(child->lossyScale(), {2, 2, 2});
    ExpectVec(child->InverseTransformPoint(child->position()), Zero);
    // Moving the parent moves the child and changes its version.
    auto v = child->version();
    parent->SetPosition({0, 0, 0});
    EXPECT_NE(child->version(), v);
    ExpectVec(child->position(), {0, 2, 0});
}

TEST(Transform, SetParentKeepsOrResetsTheWorldPose) {
    Engine engine;
    auto* a = GameObject::Create("A")->transform();
    auto* b = GameObject::Create("B")->transform();
    a->SetPosition({5, 0, 0});
    b->SetPosition({1, 1, 0});
    b->SetParent(a, true);
    ExpectVec(b->position(), {1, 1, 0});
    // With true the world pose is kept and the local one recomputed: (1,1,0) minus the parent's
    // (5,0,0) is (-4,1,0).
    ExpectVec(b->localPosition(), {-4, 1, 0});
    b->SetParent(nullptr, false);
    // With false the local values stay as they were, so the object jumps in the world from (1,1,0)
    // to (-4,1,0).
    ExpectVec(b->position(), {-4, 1, 0});
    EXPECT_EQ(a->childCount(), 0);
    EXPECT_EQ(engine.scenes().GetActiveScene().rootCount(), 2u);
}

TEST(Transform, ReparentingIntoAnInactiveParentDisablesAndIntoOwnChildIsRefused) {
    Engine engine;
    auto* off = GameObject::Create("Off");
    off->SetActive(false);
    auto* go = GameObject::Create("Go");
    auto* child = GameObject::Create("Child", go->transform());
    go->transform()->SetParent(off->transform());
    EXPECT_FALSE(go->activeInHierarchy());
    go->transform()->SetParent(nullptr);
    EXPECT_TRUE(go->activeInHierarchy());
    go->transform()->SetParent(child->transform());  // a cycle: refused
    EXPECT_EQ(go->transform()->parent(), nullptr);
}

TEST(Transform, SiblingOrder) {
    Engine engine;
    auto* p = GameObject::Create("P")->transform();
    auto* a = GameObject::Create("a", p)->transform();
    auto* b = GameObject::Create("b", p)->transform();
    auto* c = GameObject::Create("c", p)->transform();
    c->SetAsFirstSibling();
    EXPECT_EQ(p->GetChild(0), c);
    EXPECT_EQ(p->GetChild(1), a);
    a->SetAsLastSibling();
    EXPECT_EQ(p->GetChild(2), a);
    // The order went from a, b, c to c, a, b and then c, b, a.
    EXPECT_EQ(b->GetSiblingIndex(), 1);
    EXPECT_EQ(p->GetChild(7), nullptr);
}
