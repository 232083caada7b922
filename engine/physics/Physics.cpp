/*
 * Forwards queries to the PhysicsWorld of the current engine and adds no geometry of its own.
 * World() is the way in for each call here, so the triggers setting and the hits come from
 * whichever engine is current at that moment. The list queries turn the world's output parameters
 * into returned vectors, and the two origin and direction overloads build a Ray first.
 */
#include "engine/physics/Physics.h"

#include "engine/scene/Engine.h"

namespace engine {

// Looked up on each call instead of cached, so a change of current engine takes effect at the next
// query.
PhysicsWorld& Physics::World() { return Engine::Current().GetSystem<PhysicsWorld>(); }

bool Physics::queriesHitTriggers() { return World().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool value) { World().queriesHitTriggers = value; }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    return World().Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // The world's Raycast needs somewhere to write, so the hit goes into a local that is dropped
    // and only the yes or no survives.
    RaycastHit hit;
    return World().Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return World().Raycast(ray, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> out;
    World().RaycastAll(ray, out, maxDistance, layerMask, triggers);
    return out;
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask,
                                           QueryTriggerInteraction triggers) {
    // The pointers are borrowed from the world's registered colliders; the caller owns the vector,
    // not what it points to.
    std::vector<Collider*> out;
    World().OverlapBox(center, halfExtents, orientation, out, layerMask, triggers);
    return out;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    World().OverlapSphere(center, radius, out, layerMask, triggers);
    return out;
}

}  // namespace engine
