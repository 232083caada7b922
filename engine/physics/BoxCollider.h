#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// An oriented box of `size` (local units) around `center`, turned and scaled with its object.
class BoxCollider : public Collider {
public:
    void Reflect(FieldVisitor& v) override;
    Vector3 size() const { return size_; }
    void SetSize(const Vector3& s);
    Shape ComputeWorldShape() const override;

private:
    Vector3 size_{1.0f, 1.0f, 1.0f};
};

}  // namespace engine
