/*
 * Gives physics tests a live engine, helpers that build colliders in it, and a log of the
 * callbacks those colliders receive. Make puts a Recorder on every object it creates and points it
 * at the fixture's log. Step then clears that log, advances the world once and returns what the
 * recorders wrote, so a test can compare one step's events with a list of lines.
 */
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine::testing_physics {

// Writes every physics callback it receives into a shared log, "<object> <event> <other>".
class Recorder : public Component {
public:
    // Not owned. While it is null no lines are written, but collisions still fills.
    std::vector<std::string>* log = nullptr;
    std::vector<Collision> collisions;  // enters, in order

    void OnCollisionEnter(const Collision& c) override {
        collisions.push_back(c);
        Write("CollisionEnter", c.collider);
    }
    void OnCollisionExit(const Collision& c) override {
        // Checked in every test that uses a Recorder: an exit must carry no contact points.
        EXPECT_TRUE(c.contacts.empty());
        Write("CollisionExit", c.collider);
    }
    void OnTriggerEnter(Collider* other) override { Write("TriggerEnter", other); }
    void OnTriggerExit(Collider* other) override { Write("TriggerExit", other); }
    void OnMouseDown() override { Write("MouseDown", nullptr); }

private:
    // A null other leaves out the last word, as in "tube MouseDown" against "tube TriggerEnter
    // wall".
    void Write(const char* what, Collider* other) {
        if (log) log->push_back(gameObject()->name() + " " + what + (other ? " " + other->gameObject()->name() : ""));
    }
};

// An engine with helpers to place colliders and step physics one step at a time.
class PhysicsScene : public ::testing::Test {
protected:
    template <typename C>
    C* Make(const std::string& name, const Vector3& position, int layer = 0, Transform* parent = nullptr) {
        // Layer, position and recorder are set before the collider is added, so it starts out with
        // them. The position is set after parenting, through SetPosition.
        GameObject* go = GameObject::Create(name, parent);
        go->SetLayer(layer);
        go->transform()->SetPosition(position);
        auto* recorder = go->AddComponent<Recorder>();
        recorder->log = &log;
        return go->template AddComponent<C>();
    }
    BoxCollider* Box(const std::string& name, const Vector3& position, const Vector3& size = {1, 1, 1},
                     int layer = 0) {
        auto* box = Make<BoxCollider>(name, position, layer);
        box->SetSize(size);
        return box;
    }
    static Rigidbody* Body(Component* c, bool kinematic = true) {
        auto* rb = c->gameObject()->AddComponent<Rigidbody>();
        rb->SetIsKinematic(kinematic);
        return rb;
    }
    static Recorder* RecorderOf(Component* c) { return c->GetComponent<Recorder>(); }
    // Runs one physics step and returns the log lines it produced.
    std::vector<std::string> Step() {
        // Drops lines logged since the last step too, such as those from a direct FixedStep.
        log.clear();
        world().FixedStep();
        return log;
    }
    PhysicsWorld& world() { return engine.GetSystem<PhysicsWorld>(); }

    Engine engine;
    std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

}  // namespace engine::testing_physics
