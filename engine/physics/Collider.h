#pragma once

#include <cstdint>
#include <limits>

#include "engine/base/Math.h"
#include "engine/physics/Bounds.h"
#include "engine/base/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Shape.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

// Base of the box, sphere and capsule colliders. Placed by its object's world transform and
// layer; takes part in queries and contacts while enabled and its object is active.
class Collider : public Component {
public:
    void Reflect(FieldVisitor& v) override;
    ~Collider() override;

    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& c);
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);

    // The rigid body on this object or the nearest ancestor, if any.
    Rigidbody* attachedRigidbody() const;
    // World-space bounds of the current pose.
    Bounds bounds() const;
    // This collider alone against a ray (no layer or trigger filter).
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity()) const;
    // The solid in world space, from the transform as it is now.
    virtual Shape ComputeWorldShape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    Vector3 center_{0.0f};
    bool isTrigger_ = false;
    PhysicsWorld* world_ = nullptr;  // set while registered
    std::int32_t handle_ = -1;
};

}  // namespace engine
