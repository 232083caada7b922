#pragma once
// The six planes of a camera's view volume, for culling boxes before anything is drawn.
#include "engine/base/Math.h"
#include "engine/physics/Bounds.h"

namespace engine {

class Frustum {
public:
    // From a world-to-clip matrix (projection * view), clip depth -1..1.
    explicit Frustum(const Matrix4x4& viewProjection);
    // True when the box may be visible (conservative: boxes near corners can pass).
    bool Intersects(const Bounds& box) const;

private:
    Vector4 planes_[6];
};

// The axis-aligned box around a box after it went through a transform.
Bounds TransformBounds(const Bounds& box, const Matrix4x4& m);

}  // namespace engine
