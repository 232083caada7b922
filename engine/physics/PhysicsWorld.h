#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/physics/CollisionScene.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/base/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Engine.h"

namespace engine {

class Collider;
class Component;
class GameObject;
class Rigidbody;
class Transform;

// The engine's physics: the registered colliders and bodies of one Engine. Colliders are
// synced from their transforms lazily (by Transform::version) before every query and step,
// so game code never has to push poses.
//
// Each physics step (FixedStep): bodies apply MovePosition/MoveRotation, or drift with their
// velocity when not kinematic; then every touching pair of colliders of which at least one
// has a rigid body is found. New pairs raise OnCollisionEnter (both solid) or
// OnTriggerEnter (either a trigger) on every component of both objects; pairs that stopped
// touching raise OnCollisionExit / OnTriggerExit. All exits of a step run before its
// enters, pairs in creation order of their colliders, the older collider's object first.
// Callbacks reach disabled components too, so a script can switch itself on from a contact.
// A collider that is disabled, deactivated or destroyed leaves its pairs silently (no exit);
// touching again later is a new enter.
class PhysicsWorld : public EngineSystem {
public:
    // The physics step, after every FixedUpdate of that step.
    FrameSlot RunsAt() const override { return {FramePhase::FixedStep, 0}; }
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int kAllLayers = ~0;
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Whether queries that say UseGlobal report triggers (and whether a press reaches them).
    bool queriesHitTriggers = true;
    // True: every query first picks up moved transforms and changed layers (two reads per
    // collider). False: those are picked up by the physics step and SyncTransforms() only,
    // which makes a query independent of the collider count; colliders registered since
    // then, and changed collider settings, are still seen at once.
    bool autoSyncTransforms = true;

    PhysicsWorld() = default;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld() override;

    void FixedStep() override;
    // Picks up every moved transform now.
    void SyncTransforms();

    // Nearest hit. A ray that starts inside a collider does not report that collider.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                 int layerMask = kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // All hits, nearest first; `out` is cleared first.
    void RaycastAll(const Ray& ray, std::vector<RaycastHit>& out, float maxDistance = kInfinity,
                    int layerMask = kDefaultRaycastLayers,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders overlapping or touching the box, in creation order; `out` is cleared first.
    void OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                    std::vector<Collider*>& out, int layerMask = kAllLayers,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    void OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out,
                       int layerMask = kAllLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // A pointer press at a screen point (pixels, origin bottom-left): casts the main camera's
    // ray and calls OnMouseDown on the enabled components of the first collider's object
    // (triggers included while queriesHitTriggers). Returns that collider, or null.
    Collider* SendMouseDown(const Vector2& screenPoint);

    // Component plumbing: colliders and bodies register while enabled and active.
    void Register(Collider* collider);
    void Unregister(Collider* collider);
    void MarkDirty(Collider* collider);
    void Register(Rigidbody* body);
    void Unregister(Rigidbody* body);

    std::size_t colliderCount() const { return live_.size(); }
    std::size_t touchingPairCount() const { return active_.size(); }

private:
    struct Slot {
        Collider* collider = nullptr;
        Transform* transform = nullptr;
        GameObject* gameObject = nullptr;
        std::uint64_t bodyEpoch = 0;
        std::size_t index = 0;  // position in live_
        Rigidbody* body = nullptr;
        int layer = 0;
        bool trigger = false;
        bool dirty = false;
    };
    struct ActivePair {
        std::int64_t idA = 0, idB = 0;  // instance ids, idA < idB
        bool trigger = false;
        Ref<Collider> a, b;
        bool operator<(const ActivePair& o) const { return idA != o.idA ? idA < o.idA : idB < o.idB; }
    };
    struct Event {
        bool enter = false;
        ActivePair pair;
        ShapeContact contact;  // normal from b toward a
    };

    // Before a query: moved transforms (when auto-syncing), new and changed colliders, of
    // the layers in layerMask only. A query cannot see the others, so those wait for a query
    // or step that can: a ground ray need not pick up the tube bodies that moved meanwhile.
    void SyncShapes(std::uint32_t layerMask);
    void ScanTransforms(std::uint32_t layerMask);
    void RefreshDirty(std::uint32_t layerMask);
    // Also which body each collider belongs to; once per step.
    void SyncAll();
    void Refresh(std::size_t index);
    CollisionScene::Entry EntryFor(const Slot& slot) const;
    bool HitTriggers(QueryTriggerInteraction q) const {
        return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    }
    RaycastHit ToHit(const CollisionScene::RayHit& h) const;
    void Dispatch(const Event& e);
    void Deliver(Collider* self, Collider* other, const ShapeContact* contact, bool enter, bool trigger,
                 bool flipNormal);

    CollisionScene scene_;
    std::vector<Slot> slots_;            // by scene handle
    // Registered colliders in registration order, with what the per-query scan reads kept
    // in dense arrays so that scanning 300 of them stays well under a microsecond.
    std::vector<CollisionScene::Handle> live_;
    std::vector<const Transform*> liveTransforms_;
    std::vector<const GameObject*> liveObjects_;
    std::vector<std::uint64_t> liveVersions_;
    std::vector<int> liveLayers_;
    std::vector<CollisionScene::Handle> dirty_;  // colliders whose own settings changed
    std::vector<CollisionScene::Handle> fresh_;  // registered since the last full scan
    std::uint64_t scannedVersion_ = ~0ull;  // Transform::LatestVersion() at the last full scan
    std::uint64_t scannedLayers_ = ~0ull;
    std::uint32_t staleLayers_ = 0;  // layers with colliders the last scan left out
    std::uint32_t dirtyLayers_ = 0;  // layers of the colliders in dirty_
    std::vector<Rigidbody*> bodies_;     // registration order
    std::uint64_t bodyEpoch_ = 1;        // bumps when bodies come or go, or parents change
    std::uint64_t checkedBodyEpoch_ = 0;  // the epoch every live collider was last checked in
    std::vector<Rigidbody*> stepBodies_;
    std::uint64_t hierarchyVersion_ = 0; // Transform::HierarchyVersion() at the last step

    std::vector<ActivePair> active_;     // touching pairs after the last step, sorted
    std::vector<ActivePair> current_;
    std::vector<CollisionScene::Pair> pairs_;
    std::vector<ShapeContact> currentContacts_;
    std::vector<Event> events_;
    std::vector<CollisionScene::RayHit> rayHits_;
    std::vector<CollisionScene::Handle> overlap_;
};

}  // namespace engine
