/*
 * Takes six inward-facing planes from a matrix and rejects a box that lies wholly behind one of
 * them. TransformBounds can first bring a box into the planes' space.
 */
#include "engine/render/Frustum.h"

namespace engine {

Frustum::Frustum(const Matrix4x4& m) {
    // Gribb-Hartmann: each plane is the fourth row plus or minus one of the others.
    Vector4 row[4];
    // GLM indexes columns first, so a row is gathered across all four.
    for (int i = 0; i < 4; ++i) row[i] = Vector4(m[0][i], m[1][i], m[2][i], m[3][i]);
    planes_[0] = row[3] + row[0];
    planes_[1] = row[3] - row[0];
    planes_[2] = row[3] + row[1];
    planes_[3] = row[3] - row[1];
    planes_[4] = row[3] + row[2];
    planes_[5] = row[3] - row[2];
    for (Vector4& p : planes_) {
        float len = glm::length(Vector3(p));
        if (len > 0) p /= len;
    }
}

bool Frustum::Intersects(const Bounds& box) const {
    Vector3 c = box.center(), e = box.extents();
    for (const Vector4& p : planes_) {
        Vector3 n(p);
        // The box's reach along the normal: n = (1,0,0) with extents (2,1,1) gives 2.
        float r = glm::dot(glm::abs(n), e);
        if (glm::dot(n, c) + p.w < -r) return false;
    }
    return true;
}

Bounds TransformBounds(const Bounds& box, const Matrix4x4& m) {
    Vector3 c = Vector3(m * Vector4(box.center(), 1.0f));
    glm::mat3 a(m);
    Vector3 ex = box.extents();
    Vector3 e = glm::abs(a[0]) * ex.x + glm::abs(a[1]) * ex.y + glm::abs(a[2]) * ex.z;
    return Bounds::FromCenterExtents(c, e);
}

}  // namespace engine
