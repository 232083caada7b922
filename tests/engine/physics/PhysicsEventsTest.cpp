/*
 * Steps a small physics world and compares the contact events logged by each step, written as
 * receiver, event and other object. Tests place boxes and spheres, give some of them a body, then
 * move, disable, re-parent or destroy them between steps. Events are changes against the pairs
 * that touched in the step before, so how often and when Step() is called is part of each test.
 * The last tests add components that throw or destroy objects in the middle of the event calls.
 */
#include <stdexcept>

#include "engine/base/Log.h"
#include "tests/engine/physics/PhysicsSceneFixture.h"
#include "tests/engine/physics/PhysicsTestUtil.h"

namespace engine::testing_physics {
namespace {

using PhysicsEvents = PhysicsScene;

TEST_F(PhysicsEvents, EnterOnceQuietWhileTouchingExitThenEnterAgain) {
    Box("wall", {0, 0, 0});
    auto* head = Box("head", {3, 0, 0});
    Body(head);
    EXPECT_EQ(Step(), Lines{});
    // Centres 0.9 apart make the boxes touch, while 3 apart do not. Both objects hear of it, the
    // earlier created wall first.
    head->transform()->SetPosition({0.9f, 0, 0});
    EXPECT_EQ(Step(), (Lines{"wall CollisionEnter head", "head CollisionEnter wall"}));
    EXPECT_EQ(Step(), Lines{});
    head->transform()->SetPosition({0.8f, 0.1f, 0});  // still touching, moved
    EXPECT_EQ(Step(), Lines{});
    head->transform()->SetPosition({3, 0, 0});
    EXPECT_EQ(Step(), (Lines{"wall CollisionExit head", "head CollisionExit wall"}));
    EXPECT_EQ(Step(), Lines{});
    head->transform()->SetPosition({0.95f, 0, 0});
    EXPECT_EQ(Step(), (Lines{"wall CollisionEnter head", "head CollisionEnter wall"}));
}

TEST_F(PhysicsEvents, KinematicBodyMovedIntoStaticBoxGetsNormalOutOfTheBox) {
    // The width of 1 puts the near face at 5 - 0.5 = 4.5. With a radius of 0.5 the head reaches it
    // when its centre is at x = 4.
    auto* wall = Box("wall", {5, 0, 0}, {1, 4, 4});
    auto* head = Make<SphereCollider>("head", {3, 0.5f, 0});
    head->SetRadius(0.5f);
    Body(head);
    Step();
    // The head advances along +X each step until it meets the wall's -X face at x = 4.5.
    int enters = 0;
    // Twenty moves of 0.1 take the head from 3 to 5. It arrives halfway and then stays in contact,
    // so the later steps must add no lines.
    for (int i = 0; i < 20; ++i) {
        head->transform()->Translate({0.1f, 0, 0});
        enters += static_cast<int>(Step().size());
    }
    EXPECT_EQ(enters, 2);  // one line per object
    const auto& hits = RecorderOf(head)->collisions;
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, wall);
    EXPECT_EQ(hits[0].gameObject, wall->gameObject());
    ASSERT_EQ(hits[0].contactCount(), 1);
    ContactPoint cp = hits[0].GetContact(0);
    EXPECT_TRUE(VecNear(cp.normal, {-1, 0, 0}));  // out of the box, toward the head
    // The head can already be up to one 0.1 step deep when the contact is first seen, hence the
    // wide tolerance.
    EXPECT_NEAR(cp.point.x, 4.5f, 0.1f);
    EXPECT_EQ(cp.thisCollider, head);
    EXPECT_EQ(cp.otherCollider, wall);
    const auto& wallHits = RecorderOf(wall)->collisions;
    ASSERT_EQ(wallHits.size(), 1u);
    EXPECT_EQ(wallHits[0].collider, head);
    // Each side gets the normal that points toward itself, so the two are opposite.
    EXPECT_TRUE(VecNear(wallHits[0].GetContact(0).normal, {1, 0, 0}));  // toward the wall
}

TEST_F(PhysicsEvents, TriggerEnteredAndLeftByMovingBody) {
    auto* zone = Make<SphereCollider>("zone", {2, 0, 0});
    zone->SetRadius(0.5f);
    zone->SetIsTrigger(true);
    auto* body = Box("body", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    // The zone covers x = 1.5 to 2.5 and the body reaches 0.25 to each side. It enters at x = 1.4
    // in step 7 and is out at x = 2.8 in step 14.
    Body(body, false)->SetVelocity({10, 0, 0});  // 0.2 per 0.02 s step
    Lines all;
    for (int i = 0; i < 25; ++i)
        for (auto& l : Step()) all.push_back(l);
    EXPECT_EQ(all, (Lines{"zone TriggerEnter body", "body TriggerEnter zone", "zone TriggerExit body",
                          "body TriggerExit zone"}));
    // 25 steps of 0.2 end at 5: a trigger reports the body but does not stop it.
    EXPECT_NEAR(body->transform()->position().x, 5.0f, 1e-4f);
}

TEST_F(PhysicsEvents, NoRigidbodyNoEvents) {
    Box("a", {0, 0, 0});
    Box("b", {0.5f, 0, 0});
    // The boxes overlap, but neither has a body, so there is no pair to report.
    EXPECT_EQ(Step(), Lines{});
}

TEST_F(PhysicsEvents, CollidersOfOneBodyNeverPair) {
    auto* root = Box("root", {0, 0, 0});
    Body(root);
    // As a child of root, this collider belongs to root's body, so its overlap with root's own box
    // is not a contact.
    auto* child = Make<BoxCollider>("child", {0.5f, 0, 0}, 0, root->transform());
    (void)child;
    EXPECT_EQ(Step(), Lines{});
}

TEST_F(PhysicsEvents, ChildColliderReportsToItsObjectAndToTheBodyObject) {
    auto* root = Make<SphereCollider>("tube", {0, 0, 0});
    root->SetRadius(0.1f);
    Body(root);
    auto* head = Make<BoxCollider>("head", {5, 0, 0}, 0, root->transform());
    Box("wall", {5.9f, 0, 0});
    (void)head;
    // The tube's own sphere is far from the wall. It is told because it carries the body of the
    // head's collider, while the wall gets a single event that names the head.
    EXPECT_EQ(Step(), (Lines{"head CollisionEnter wall", "tube CollisionEnter wall", "wall CollisionEnter head"}));
}

// A collider's body is cached between steps; moving the collider under another parent must
// still be seen, whether or not its world pose changes.
TEST_F(PhysicsEvents, AColliderReParentedBetweenBodiesReportsToItsNewBody) {
    auto* a = Make<SphereCollider>("a", {-20, 0, 0});
    a->SetRadius(0.1f);
    Body(a);
    auto* b = Make<SphereCollider>("b", {20, 0, 0});
    b->SetRadius(0.1f);
    Body(b);
    auto* plain = Make<SphereCollider>("plain", {0, -20, 0});
    plain->SetRadius(0.1f);
    // The arm touches the wall from the start and stays at this world position under each new
    // parent. Only the body it belongs to changes, so that alone must bring about the events.
    auto* arm = Make<BoxCollider>("arm", {5, 0, 0}, 0, plain->transform());
    Box("wall", {5.9f, 0, 0});
    EXPECT_EQ(Step(), Lines{});  // no body: no pair
    EXPECT_EQ(Step(), Lines{});

    arm->transform()->SetParent(a->transform());
    EXPECT_EQ(Step(), (Lines{"arm CollisionEnter wall", "a CollisionEnter wall", "wall CollisionEnter arm"}));
    EXPECT_EQ(arm->attachedRigidbody(), a->GetComponent<Rigidbody>());

    arm->transform()->SetParent(b->transform());
    Step();
    EXPECT_EQ(arm->attachedRigidbody(), b->GetComponent<Rigidbody>());

    arm->transform()->SetParent(plain->transform());
    // Under a parent without a body the pair is no longer allowed and ends. The exit goes to the
    // two colliders' objects, and b, no longer the arm's body, hears nothing.
    EXPECT_EQ(Step(), (Lines{"arm CollisionExit wall", "wall CollisionExit arm"}));
}

TEST_F(PhysicsEvents, DisabledInactiveOrDestroyedCollidersTakeNoPart) {
    auto* wall = Box("wall", {0, 0, 0});
    auto* head = Box("head", {0.5f, 0, 0});
    Body(head);
    // Disabled before the first step, so the overlap is not seen until the collider is enabled
    // again.
    wall->SetEnabled(false);
    EXPECT_EQ(Step(), Lines{});
    wall->SetEnabled(true);
    EXPECT_EQ(Step().size(), 2u);
    // Leaving by switching off ends the pair without an exit...
    wall->gameObject()->SetActive(false);
    EXPECT_EQ(Step(), Lines{});
    // ...and coming back while touching is a new enter.
    wall->gameObject()->SetActive(true);
    EXPECT_EQ(Step(), (Lines{"wall CollisionEnter head", "head CollisionEnter wall"}));
    head->SetEnabled(false);
    EXPECT_EQ(Step(), Lines{});
    head->SetEnabled(true);
    Step();
    Object::DestroyImmediate(wall->gameObject());
    // A destroyed collider also ends its pair without an exit, and the counts below show that
    // neither the pair nor the collider is left behind.
    EXPECT_EQ(Step(), Lines{});
    EXPECT_EQ(world().touchingPairCount(), 0u);
    EXPECT_EQ(world().colliderCount(), 1u);
}

TEST_F(PhysicsEvents, RemovingTheBodyEndsItsPairsWithExit) {
    auto* wall = Box("wall", {0, 0, 0});
    auto* head = Box("head", {0.5f, 0, 0});
    auto* rb = Body(head);
    Step();
    // Here both colliders stay enabled, so unlike switching off a collider, losing the body ends
    // the pair with an exit on both sides.
    rb->SetEnabled(false);
    EXPECT_EQ(Step(), (Lines{"wall CollisionExit head", "head CollisionExit wall"}));
    (void)wall;
}

TEST_F(PhysicsEvents, TurningIntoATriggerSwapsTheKindOfContact) {
    auto* wall = Box("wall", {0, 0, 0});
    Body(Box("head", {0.5f, 0, 0}));
    Step();
    // The boxes have not moved. The collision has to end before the trigger contact begins, all
    // within one step.
    wall->SetIsTrigger(true);
    EXPECT_EQ(Step(), (Lines{"wall CollisionExit head", "head CollisionExit wall", "wall TriggerEnter head",
                             "head TriggerEnter wall"}));
}

TEST_F(PhysicsEvents, OrderFollowsCreationAndExitsComeFirst) {
    // Created as c, a, body, b, so neither the names nor the positions give the expected order.
    auto* c = Box("c", {0, 0, 0});
    auto* a = Box("a", {10, 0, 0});
    auto* body = Box("body", {0.5f, 0, 0});
    Body(body);
    auto* b = Box("b", {0.2f, 0.2f, 0});
    (void)c;
    (void)b;
    // Pairs are sorted by the creation of their first collider, then of their second, and the
    // older side is called first. The static boxes c and b overlap as well but need no event.
    EXPECT_EQ(Step(), (Lines{"c CollisionEnter body", "body CollisionEnter c", "body CollisionEnter b",
                             "b CollisionEnter body"}));
    body->transform()->SetPosition({10.5f, 0, 0});
    // The pair with a would sort before the one with b, yet it comes last because exits are sent
    // before enters.
    EXPECT_EQ(Step(), (Lines{"c CollisionExit body", "body CollisionExit c", "body CollisionExit b",
                             "b CollisionExit body", "a CollisionEnter body", "body CollisionEnter a"}));
    (void)a;
}

TEST_F(PhysicsEvents, MovePositionIsAppliedByTheNextStepAndSeenByItsContacts) {
    Box("wall", {5, 0, 0});
    auto* head = Box("head", {0, 0, 0});
    auto* rb = Body(head);
    rb->MovePosition({4.5f, 0, 0});
    rb->MoveRotation(math::Euler(0, 0, 90));
    // The request is only stored. The transform stays put until the step applies it.
    EXPECT_TRUE(VecNear(head->transform()->position(), {0, 0, 0}));
    // The step moves the head before it looks for contacts, so at x = 4.5 it already touches the
    // wall at 5.
    EXPECT_EQ(Step().size(), 2u);
    EXPECT_TRUE(VecNear(head->transform()->position(), {4.5f, 0, 0}));
    EXPECT_NEAR(math::Angle(head->transform()->rotation(), math::Euler(0, 0, 90)), 0.0f, 1e-2f);
    EXPECT_EQ(Step(), Lines{});  // the request was used up
}

TEST_F(PhysicsEvents, VelocityMovesOnlyNonKinematicBodies) {
    auto* driftBox = Box("drift", {0, 0, 0});
    Body(driftBox, false)->SetVelocity({1, 2, 0});
    auto* kinBox = Box("kin", {10, 0, 0});
    Body(kinBox, true)->SetVelocity({1, 2, 0});
    Step();
    // One step lasts 0.02 s: 1 * 0.02 = 0.02 and 2 * 0.02 = 0.04. The kinematic box has the same
    // velocity but ignores it.
    EXPECT_TRUE(VecNear(driftBox->transform()->position(), {0.02f, 0.04f, 0}));
    EXPECT_TRUE(VecNear(kinBox->transform()->position(), {10, 0, 0}));
}

TEST_F(PhysicsEvents, TheFrameLoopStepsPhysics) {
    Box("wall", {0, 0, 0});
    Body(Box("head", {0.5f, 0, 0}));
    log.clear();
    engine.RunFrames(3);  // 0.05 s: two physics steps
    // The two steps give one enter between them, since the second finds the pair already touching.
    EXPECT_EQ(log, (Lines{"wall CollisionEnter head", "head CollisionEnter wall"}));
}

TEST_F(PhysicsEvents, ReplaysAreIdentical) {
    // Builds a whole scene in an engine of its own and returns its log, so the two runs share
    // nothing but the code.
    auto run = [] {
        Engine e;
        Lines out;
        std::vector<Transform*> movers;
        for (int i = 0; i < 12; ++i) {
            auto* go = GameObject::Create("o" + std::to_string(i));
            // The index becomes a grid four wide and three high: object 6 goes to x = 2, y = 1.
            go->transform()->SetPosition({static_cast<float>(i % 4), static_cast<float>(i / 4), 0});
            go->AddComponent<Recorder>()->log = &out;
            go->AddComponent<BoxCollider>();
            // Objects 0, 3, 6 and 9 get a body and move through the static rest.
            if (i % 3 == 0) {
                go->AddComponent<Rigidbody>()->SetIsKinematic(true);
                movers.push_back(go->transform());
            }
        }
        for (int s = 0; s < 10; ++s) {
            for (auto* t : movers) t->Translate({0.35f, 0.1f, 0});
            e.GetSystem<PhysicsWorld>().FixedStep();
        }
        return out;
    };
    Lines first = run();
    // Two empty logs would also be equal, so this makes sure that something happened.
    EXPECT_GT(first.size(), 10u);
    EXPECT_EQ(run(), first);
}

// Fails inside the callback, to show what one bad component does to the others.
class Thrower : public Component {
public:
    void OnCollisionEnter(const Collision&) override { throw std::runtime_error("boom"); }
};

// Destroys the other object while the events of that contact are still being sent.
class Destroyer : public Component {
public:
    void OnCollisionEnter(const Collision& c) override { Object::DestroyImmediate(c.gameObject); }
};

TEST_F(PhysicsEvents, AFailingCallbackIsLoggedAndOthersStillRun) {
    std::vector<std::string> errors;
    // The sink writes into the local list by reference, so the previous one must be put back
    // before the test returns.
    LogSink previous = SetLogSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    auto* wall = Box("wall", {0, 0, 0});
    wall->gameObject()->AddComponent<Thrower>();
    Body(Box("head", {0.5f, 0, 0}));
    // The exception stops neither the wall's recorder nor the call to the head.
    EXPECT_EQ(Step(), (Lines{"wall CollisionEnter head", "head CollisionEnter wall"}));
    SetLogSink(previous);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

TEST_F(PhysicsEvents, DestroyingTheOtherObjectInsideACallbackIsSafe) {
    auto* wall = Box("wall", {0, 0, 0});
    wall->gameObject()->AddComponent<Destroyer>();
    Body(Box("head", {0.5f, 0, 0}));
    Lines lines = Step();
    EXPECT_EQ(lines, Lines{"wall CollisionEnter head"});  // the head is gone before its turn
    // The destroyed head leaves no exit behind for the wall, and only the wall's collider remains.
    EXPECT_EQ(Step(), Lines{});
    EXPECT_EQ(world().colliderCount(), 1u);
}

}  // namespace
}  // namespace engine::testing_physics
