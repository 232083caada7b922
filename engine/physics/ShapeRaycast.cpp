/*
 * Finds where a ray first enters a box, sphere or capsule, with RaycastShape choosing the routine
 * by type. Each routine rejects origins strictly inside the shape and fills the hit only on
 * success. The sphere and capsule equations leave out the direction's squared length, so they need
 * a unit ray direction.
 */
#include "engine/physics/ShapeRaycast.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

bool RaycastBox(const Shape& box, const Ray& ray, float maxDistance, ShapeRayHit& hit) {
    glm::vec3 rel = ray.origin - box.center;
    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0.0f;
    // Clips the ray against three pairs of parallel faces; it is inside the box only while inside
    // all three slabs, from the latest entry to the earliest exit.
    for (int i = 0; i < 3; ++i) {
        const glm::vec3& axis = box.axes[i];
        float o = glm::dot(rel, axis);
        float d = glm::dot(ray.direction, axis);
        float h = box.halfExtents[i];
        if (std::abs(d) < 1e-12f) {
            if (std::abs(o) > h) return false;  // parallel and outside this slab
            continue;
        }
        float inv = 1.0f / d;
        // With h = 1, o = -3 and d = 1 the slab is entered at t = 2 and left at t = 4.
        float t0 = (-h - o) * inv;
        float t1 = (h - o) * inv;
        float sign = -1.0f;  // entering through the -axis face when moving along +axis
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1.0f;
        }
        if (t0 > tEnter) {
            tEnter = t0;
            enterAxis = i;
            enterSign = sign;
        }
        if (t1 < tExit) tExit = t1;
        if (tEnter > tExit) return false;
    }
    // A negative entry means the origin is inside the box or the box lies behind it. enterAxis
    // stays -1 if the direction has no usable component on any axis.
    if (enterAxis < 0 || tEnter < 0.0f || tEnter > maxDistance) return false;
    hit.distance = tEnter;
    hit.point = ray.GetPoint(tEnter);
    hit.normal = box.axes[enterAxis] * enterSign;
    return true;
}

// Entry distance into a sphere for an origin outside it; false when missed or inside.
bool SphereEntry(const glm::vec3& center, float radius, const Ray& ray, float& t) {
    glm::vec3 m = ray.origin - center;
    float b = glm::dot(m, ray.direction);
    float c = glm::dot(m, m) - radius * radius;
    if (c < 0.0f) return false;              // inside
    if (b > 0.0f) return false;              // outside and moving away
    // Solves t * t + 2 * b * t + c = 0. An origin 3 units from the centre, aimed at it with radius
    // 1, gives b = -3, c = 8, disc = 1 and t = 2.
    float disc = b * b - c;
    if (disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    return t >= 0.0f;
}

bool RaycastSphere(const Shape& s, const Ray& ray, float maxDistance, ShapeRayHit& hit) {
    float t;
    if (!SphereEntry(s.center, s.radius, ray, t) || t > maxDistance) return false;
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    glm::vec3 n = hit.point - s.center;
    float len = glm::length(n);
    // On a sphere of radius 0 the hit can coincide with the centre, leaving no direction to
    // normalize.
    hit.normal = len > 0.0f ? n / len : -ray.direction;
    return true;
}

bool RaycastCapsule(const Shape& c, const Ray& ray, float maxDistance, ShapeRayHit& hit) {
    glm::vec3 rel = ray.origin - ClosestPointOnSegment(ray.origin, c.p0, c.p1);
    if (glm::dot(rel, rel) < c.radius * c.radius) return false;  // starts inside

    // The first entry into a union of convex parts is the earliest entry into any part:
    // the side of the finite cylinder and the two end spheres.
    float best = std::numeric_limits<float>::infinity();
    glm::vec3 ba = c.p1 - c.p0;
    glm::vec3 oa = ray.origin - c.p0;
    float baba = glm::dot(ba, ba);
    if (baba > 1e-12f) {
        float bard = glm::dot(ba, ray.direction);
        float baoa = glm::dot(ba, oa);
        float a = baba - bard * bard;
        // a shrinks to 0 as the ray turns parallel to the capsule's axis. Such a ray can enter
        // only through an end sphere, so the side is skipped.
        if (a > 1e-9f * baba) {
            float b = baba * glm::dot(ray.direction, oa) - baoa * bard;
            // The cylinder equation is multiplied through by baba, which avoids normalizing the
            // axis.
            float cc = baba * glm::dot(oa, oa) - baoa * baoa - c.radius * c.radius * baba;
            float h = b * b - a * cc;
            if (h >= 0.0f) {
                float t = (-b - std::sqrt(h)) / a;
                float y = baoa + t * bard;
                // y is the position along the axis scaled by baba: 0 at p0 and baba at p1. Entries
                // beyond either end belong to the spheres below.
                if (t >= 0.0f && y >= 0.0f && y <= baba) best = t;
            }
        }
    }
    float t;
    if (SphereEntry(c.p0, c.radius, ray, t) && t < best) best = t;
    if (SphereEntry(c.p1, c.radius, ray, t) && t < best) best = t;
    if (!(best <= maxDistance)) return false;

    hit.distance = best;
    hit.point = ray.GetPoint(best);
    glm::vec3 n = hit.point - ClosestPointOnSegment(hit.point, c.p0, c.p1);
    float len = glm::length(n);
    hit.normal = len > 0.0f ? n / len : -ray.direction;
    return true;
}

}  // namespace

bool RaycastShape(const Shape& shape, const Ray& ray, float maxDistance, ShapeRayHit& hit) {
    switch (shape.type) {
        case ShapeType::Box: return RaycastBox(shape, ray, maxDistance, hit);
        case ShapeType::Sphere: return RaycastSphere(shape, ray, maxDistance, hit);
        case ShapeType::Capsule: return RaycastCapsule(shape, ray, maxDistance, hit);
    }
    return false;
}

}  // namespace engine
