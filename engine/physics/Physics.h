/*
 * Gives game code a static interface to physics queries without passing a world around. Defaults
 * fill in distance, layers and trigger handling, then a private accessor finds the current world
 * and the query runs there. The class holds no state: even the trigger setting is read from and
 * written to that world.
 */
#pragma once

#include <limits>
#include <vector>

#include "engine/base/Math.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/base/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

// A forward declaration is enough, since only pointers to it appear here.
class Collider;

// Static-style queries on the current engine's PhysicsWorld, as game code calls them.
class Physics {
public:
    // Equals ~(1 << 2), so every layer bit is set except that of layer 2.
    static constexpr int DefaultRaycastLayers = PhysicsWorld::kDefaultRaycastLayers;
    static constexpr int AllLayers = PhysicsWorld::kAllLayers;
    // Passes the world's maxDistance >= 0 test, so it works as "no limit".
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static bool queriesHitTriggers();
    // Affects only queries passing UseGlobal; Collide reports triggers whatever this value is.
    static void SetQueriesHitTriggers(bool value);

    // When this returns false, `hit` keeps its previous contents.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                              int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders overlapping the box, in creation order.
    static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                             const Quaternion& orientation = math::Identity,
                                             int layerMask = AllLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A centre or radius that is not finite gives an empty list.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

private:
    static PhysicsWorld& World();
};

}  // namespace engine
