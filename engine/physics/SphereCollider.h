#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere around `center`; its radius grows with the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    void Reflect(FieldVisitor& v) override;
    float radius() const { return radius_; }
    void SetRadius(float r);
    Shape ComputeWorldShape() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
