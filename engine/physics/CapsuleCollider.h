#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule around `center` along local axis `direction` (0 = X, 1 = Y, 2 = Z); `height`
// is the full length including both caps, never less than the diameter.
class CapsuleCollider : public Collider {
public:
    void Reflect(FieldVisitor& v) override;
    float radius() const { return radius_; }
    void SetRadius(float r);
    float height() const { return height_; }
    void SetHeight(float h);
    int direction() const { return direction_; }
    void SetDirection(int axis);  // values outside 0..2 are ignored
    Shape ComputeWorldShape() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
