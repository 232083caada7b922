/*
 * Finds whether two shapes touch and, if so, a point, a normal and a depth. ContactShapes orders
 * the pair as sphere, capsule, box, so Contact needs only one routine per combination, and it
 * flips the normal back after a swap. Round shapes reduce to two closest points, which
 * RoundedContact inflates by the radii. Box pairs, and round shapes whose core lies within a box,
 * look for the shallowest way out instead. Inside every routine the normal points from the second
 * shape to the first, and a miss leaves the output untouched.
 */
#include "engine/physics/ShapeContact.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

glm::vec3 AnyPerpendicular(const glm::vec3& v) {
    // For a unit v the helper axis can never be nearly parallel: once |v.x| reaches 0.9, |v.y| is
    // at most about 0.44. The cross product therefore stays long enough to normalize.
    glm::vec3 other = std::abs(v.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    return glm::normalize(glm::cross(v, other));
}

// Closest points between segments [p1,q1] and [p2,q2].
void ClosestPointsSegments(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                           const glm::vec3& q2, glm::vec3& c1, glm::vec3& c2) {
    glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0.0f, t = 0.0f;
    const float eps = 1e-12f;
    // a and e are squared lengths, so segments shorter than about 1e-6 count as points. When both
    // do, s = t = 0 already gives the answer.
    if (a <= eps && e <= eps) {
    } else if (a <= eps) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = glm::dot(d1, r);
        if (e <= eps) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = glm::dot(d1, d2);
            float denom = a * e - b * b;
            // denom equals a * e times the squared sine of the angle between the segments, so
            // comparing it with a * e makes the parallel test independent of length. Parallel
            // segments have no single solution for s, so the middle of the first one is taken.
            s = denom > eps * a * e ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.5f;
            t = (b * s + f) / e;
            // When t falls outside the second segment it is fixed at that end, and s must be
            // solved again for it; keeping the old s would give a point that is not the closest.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

// Two "cores" (points or segments) inflated by radii: contact from their closest points.
// `fallback` is the normal to use when the cores themselves touch.
bool RoundedContact(const glm::vec3& ca, float ra, const glm::vec3& cb, float rb,
                    const glm::vec3& fallback, ShapeContact& out) {
    glm::vec3 d = ca - cb;
    float dist2 = glm::dot(d, d);
    float reach = ra + rb + kContactSlop;
    // Gaps up to kContactSlop still count as contact. With radii 1 and 0.5 and cores 1.2 apart on
    // x, the depth is 0.3; with cb at 0 the surface points are x = 0.2 and x = 0.5, and the
    // reported point is their middle, 0.35.
    if (dist2 > reach * reach) return false;
    float dist = std::sqrt(dist2);
    // Cores that almost coincide give no usable direction, and dividing by their distance would
    // magnify rounding noise.
    out.normal = dist > 1e-6f ? d / dist : fallback;
    // Within the slop the surfaces are still apart, so the negative overlap is reported as 0.
    out.depth = std::max(ra + rb - dist, 0.0f);
    out.point = ((ca - out.normal * ra) + (cb + out.normal * rb)) * 0.5f;
    return true;
}

glm::vec3 ToLocal(const Shape& box, const glm::vec3& p) {
    // The axes are orthogonal unit vectors, so these projections undo the rotation without
    // changing lengths.
    glm::vec3 d = p - box.center;
    return {glm::dot(d, box.axes[0]), glm::dot(d, box.axes[1]), glm::dot(d, box.axes[2])};
}

glm::vec3 ClampIntoBox(const Shape& box, const glm::vec3& p) { return ClosestPointOnBox(box, p); }

// Half the length of the box's shadow on the axis, which must be a unit vector; the
// separating-axis tests compare these intervals.
float BoxRadiusAlong(const Shape& box, const glm::vec3& axis) {
    return box.halfExtents.x * std::abs(glm::dot(box.axes[0], axis)) +
           box.halfExtents.y * std::abs(glm::dot(box.axes[1], axis)) +
           box.halfExtents.z * std::abs(glm::dot(box.axes[2], axis));
}

// A centre outside the box is handled as a rounded contact with the closest box point as a core of
// radius 0. That fails for a centre inside, where the closest point is the centre itself and gives
// no direction.
bool SphereBox(const Shape& sphere, const Shape& box, ShapeContact& out) {
    glm::vec3 local = ToLocal(box, sphere.center);
    glm::vec3 inside = glm::abs(local);
    if (inside.x <= box.halfExtents.x && inside.y <= box.halfExtents.y &&
        inside.z <= box.halfExtents.z) {
        // Centre inside the box: leave through the nearest face.
        int axis = 0;
        // With half extents 1, 1, 1, a local centre of (0.8, 0, 0) and radius 0.5, the smallest
        // gap is 0.2 on x. The normal is +x, the depth 0.2 + 0.5 = 0.7, and the point lies on the
        // face at x = 1.
        float best = std::numeric_limits<float>::infinity();
        for (int i = 0; i < 3; ++i) {
            float gap = box.halfExtents[i] - inside[i];
            if (gap < best) {
                best = gap;
                axis = i;
            }
        }
        float sign = local[axis] >= 0.0f ? 1.0f : -1.0f;
        out.normal = box.axes[axis] * sign;
        out.depth = best + sphere.radius;
        out.point = sphere.center + out.normal * best;
        return true;
    }
    glm::vec3 q = ClosestPointOnBox(box, sphere.center);
    return RoundedContact(sphere.center, sphere.radius, q, 0.0f, box.axes[0], out);
}

// Parameter along [p0,p1] closest to the box. Distance to a convex set is convex along a
// line, so a golden-section search converges to the minimum.
float SegmentParamClosestToBox(const Shape& box, const glm::vec3& p0, const glm::vec3& p1) {
    auto dist2 = [&](float t) {
        glm::vec3 p = p0 + (p1 - p0) * t;
        glm::vec3 d = p - ClosestPointOnBox(box, p);
        return glm::dot(d, d);
    };
    const float g = 0.6180339887f;
    float lo = 0.0f, hi = 1.0f;
    // The golden ratio places the probes so that one of them can be reused after each shrink,
    // which leaves a single new dist2 call per round.
    float x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
    float f1 = dist2(x1), f2 = dist2(x2);
    // Each round keeps about 0.618 of the interval, so the width limit is reached after some 29
    // rounds and the count of 40 is only a backstop.
    for (int i = 0; i < 40 && hi - lo > 1e-6f; ++i) {
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - g * (hi - lo);
            f1 = dist2(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + g * (hi - lo);
            f2 = dist2(x2);
        }
    }
    float t = (lo + hi) * 0.5f;
    // The ends can be the minimum exactly (a segment pointing away from the box).
    float ft = dist2(t);
    // The search only approaches 0 or 1, so the ends are tested outright; on a tie the start is
    // preferred.
    if (dist2(0.0f) <= ft) t = 0.0f;
    else if (dist2(1.0f) <= ft) t = 1.0f;
    return t;
}

bool CapsuleBox(const Shape& cap, const Shape& box, ShapeContact& out) {
    float t = SegmentParamClosestToBox(box, cap.p0, cap.p1);
    glm::vec3 onSeg = cap.p0 + (cap.p1 - cap.p0) * t;
    glm::vec3 onBox = ClosestPointOnBox(box, onSeg);
    glm::vec3 d = onSeg - onBox;
    // Beyond a gap of about 1e-5 the direction between the two points is reliable. Below it the
    // segment touches or enters the box and the difference is mostly rounding noise.
    if (glm::dot(d, d) > 1e-10f) return RoundedContact(onSeg, cap.radius, onBox, 0.0f, box.axes[0], out);

    // The segment passes through the box: separating-axis search for the shallowest way out.
    glm::vec3 segDir = cap.p1 - cap.p0;
    glm::vec3 axes[6];
    int count = 0;
    for (int i = 0; i < 3; ++i) axes[count++] = box.axes[i];
    for (int i = 0; i < 3; ++i) {
        glm::vec3 c = glm::cross(segDir, box.axes[i]);
        float len = glm::length(c);
        // An edge parallel to the segment, or a segment of zero length, gives no usable cross
        // product, so that axis is dropped.
        if (len > 1e-6f) axes[count++] = c / len;
    }
    float bestDepth = std::numeric_limits<float>::infinity();
    glm::vec3 bestAxis = box.axes[0];
    for (int i = 0; i < count; ++i) {
        const glm::vec3& axis = axes[i];
        float s0 = glm::dot(cap.p0, axis), s1 = glm::dot(cap.p1, axis);
        float capMin = std::min(s0, s1) - cap.radius, capMax = std::max(s0, s1) + cap.radius;
        float c = glm::dot(box.center, axis), r = BoxRadiusAlong(box, axis);
        float pushPlus = (c + r) - capMin;   // move the capsule along +axis
        float pushMinus = capMax - (c - r);  // move the capsule along -axis
        // For a box spanning -1 to 1 on an axis and a segment from 0.5 to 2 with radius 0.25, the
        // capsule covers 0.25 to 2.25. Pushing along + takes 1 - 0.25 = 0.75 and along - takes
        // 3.25, so the depth is 0.75 along +.
        float depth = std::min(pushPlus, pushMinus);
        // Prefer face axes unless an edge axis is clearly shallower.
        float bias = i < 3 ? 0.0f : 1e-4f;
        if (depth + bias < bestDepth) {
            bestDepth = depth;
            bestAxis = pushPlus <= pushMinus ? axis : -axis;
        }
    }
    out.normal = bestAxis;
    out.depth = std::max(bestDepth, 0.0f);
    out.point = onBox;
    return true;
}

// Box corners ordered by sign bits: bit i set means +halfExtents[i].
glm::vec3 BoxCorner(const Shape& box, int bits) {
    glm::vec3 p = box.center;
    // For example, bits = 5 selects +x, -y, +z in the box's own axes.
    for (int i = 0; i < 3; ++i) p += box.axes[i] * (((bits >> i) & 1) ? box.halfExtents[i] : -box.halfExtents[i]);
    return p;
}

// Average of the corners of `box` that reach furthest along `dir`, pulled into `into`.
glm::vec3 DeepestFeatureInto(const Shape& box, const glm::vec3& dir, const Shape& into) {
    float best = -std::numeric_limits<float>::infinity();
    float proj[8];
    for (int k = 0; k < 8; ++k) {
        proj[k] = glm::dot(BoxCorner(box, k), dir);
        best = std::max(best, proj[k]);
    }
    // The tolerance grows with the box, so corners level apart from rounding or a slight tilt are
    // averaged together: four give a face centre, two an edge midpoint, one a corner.
    float tol = 1e-3f * (box.halfExtents.x + box.halfExtents.y + box.halfExtents.z) + 1e-6f;
    glm::vec3 sum(0.0f);
    int n = 0;
    for (int k = 0; k < 8; ++k) {
        if (proj[k] >= best - tol) {
            sum += BoxCorner(box, k);
            ++n;
        }
    }
    // The average of a large face can lie well outside a smaller box, so it is clamped into the
    // region the other box covers.
    return ClampIntoBox(into, sum / float(n));
}

// The edge of `box` parallel to local axis `axis` that reaches furthest along `dir`.
void SupportEdge(const Shape& box, int axis, const glm::vec3& dir, glm::vec3& e0, glm::vec3& e1) {
    glm::vec3 mid = box.center;
    for (int i = 0; i < 3; ++i) {
        if (i == axis) continue;
        // The two other axes each take the side facing dir, which fixes one of the four parallel
        // edges.
        mid += box.axes[i] * (glm::dot(box.axes[i], dir) >= 0.0f ? box.halfExtents[i] : -box.halfExtents[i]);
    }
    e0 = mid - box.axes[axis] * box.halfExtents[axis];
    e1 = mid + box.axes[axis] * box.halfExtents[axis];
}

// Separating-axis test over up to 15 directions: three face normals of each box and nine edge
// cross products. A single axis with a gap wider than the slop proves the boxes apart; otherwise
// the axis of least overlap becomes the normal.
bool BoxBox(const Shape& a, const Shape& b, ShapeContact& out) {
    glm::vec3 t = a.center - b.center;
    float bestDepth = std::numeric_limits<float>::infinity();
    glm::vec3 bestAxis(0.0f);
    int bestKind = -1;  // 0..2 face of b, 3..5 face of a, 6.. edge pair (i*3+j)
    auto test = [&](const glm::vec3& axis, int kind, float bias) {
        float ra = BoxRadiusAlong(a, axis), rb = BoxRadiusAlong(b, axis);
        float dist = glm::dot(t, axis);
        // Two boxes with half extent 1 and centres 1.5 apart on this axis overlap by 1 + 1 - 1.5 =
        // 0.5.
        float depth = ra + rb - std::abs(dist);
        if (depth < -kContactSlop) return false;
        // The bias affects only the comparison, not the stored depth. The strict test lets the
        // earlier axis win a tie, so aligned boxes keep a face of b.
        if (depth + bias < bestDepth) {
            bestDepth = depth;
            // t runs from b to a, so the sign of dist turns the axis toward a.
            bestAxis = dist >= 0.0f ? axis : -axis;
            bestKind = kind;
        }
        return true;
    };
    for (int i = 0; i < 3; ++i)
        if (!test(b.axes[i], i, 0.0f)) return false;
    for (int i = 0; i < 3; ++i)
        if (!test(a.axes[i], 3 + i, 0.0f)) return false;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            glm::vec3 c = glm::cross(a.axes[i], b.axes[j]);
            float len = glm::length(c);
            if (len < 1e-5f) continue;  // parallel edges: the face axes already cover them
            // Edge axes win only when clearly shallower, so stacked boxes report face normals.
            if (!test(c / len, 6 + i * 3 + j, 1e-4f)) return false;
        }
    }
    out.normal = bestAxis;
    out.depth = std::max(bestDepth, 0.0f);
    if (bestKind < 3) {
        // When b supplies the face, the contact lies on the part of a that reaches deepest against
        // the normal; the next branch mirrors this.
        out.point = DeepestFeatureInto(a, -bestAxis, b);
    } else if (bestKind < 6) {
        out.point = DeepestFeatureInto(b, bestAxis, a);
    } else {
        // Reverses the numbering used in the edge loop: kind 11 gives i = 1 and j = 2.
        int i = (bestKind - 6) / 3, j = (bestKind - 6) % 3;
        glm::vec3 a0, a1, b0, b1, ca, cb;
        SupportEdge(a, i, -bestAxis, a0, a1);
        SupportEdge(b, j, bestAxis, b0, b1);
        ClosestPointsSegments(a0, a1, b0, b1, ca, cb);
        out.point = (ca + cb) * 0.5f;
    }
    return true;
}

bool Contact(const Shape& a, const Shape& b, ShapeContact& out) {
    // Pairs are handled with the "lower" type first; the caller flips the rest.
    switch (a.type) {
        case ShapeType::Sphere:
            switch (b.type) {
                case ShapeType::Sphere:
                    return RoundedContact(a.center, a.radius, b.center, b.radius, glm::vec3(0, 1, 0), out);
                case ShapeType::Capsule: {
                    glm::vec3 q = ClosestPointOnSegment(a.center, b.p0, b.p1);
                    glm::vec3 axis = b.p1 - b.p0;
                    // A sphere centred on the capsule's segment is pushed out sideways. A segment
                    // of zero length has no direction to normalize, so up is used.
                    glm::vec3 fb = glm::dot(axis, axis) > 0.0f ? AnyPerpendicular(glm::normalize(axis)) : glm::vec3(0, 1, 0);
                    return RoundedContact(a.center, a.radius, q, b.radius, fb, out);
                }
                case ShapeType::Box: return SphereBox(a, b, out);
            }
            break;
        case ShapeType::Capsule:
            switch (b.type) {
                case ShapeType::Capsule: {
                    glm::vec3 ca, cb;
                    ClosestPointsSegments(a.p0, a.p1, b.p0, b.p1, ca, cb);
                    // Crossing segments have no gap to take a normal from, so the direction
                    // perpendicular to both is used, turned toward a's centre.
                    glm::vec3 cr = glm::cross(a.p1 - a.p0, b.p1 - b.p0);
                    glm::vec3 fb = glm::length(cr) > 1e-6f ? glm::normalize(cr) : glm::vec3(0, 1, 0);
                    if (glm::dot(fb, a.center - b.center) < 0.0f) fb = -fb;
                    return RoundedContact(ca, a.radius, cb, b.radius, fb, out);
                }
                case ShapeType::Box: return CapsuleBox(a, b, out);
                default: break;
            }
            break;
        case ShapeType::Box:
            if (b.type == ShapeType::Box) return BoxBox(a, b, out);
            break;
    }
    return false;
}

// ShapeType declares Box first, so its raw values cannot serve as the order that Contact expects.
int Rank(ShapeType t) {
    switch (t) {
        case ShapeType::Sphere: return 0;
        case ShapeType::Capsule: return 1;
        case ShapeType::Box: return 2;
    }
    return 0;
}

}  // namespace

bool ContactShapes(const Shape& a, const Shape& b, ShapeContact& contact) {
    if (Rank(a.type) <= Rank(b.type)) return Contact(a, b, contact);
    if (!Contact(b, a, contact)) return false;
    // Contact reported the normal for the swapped pair; point and depth do not depend on the
    // order.
    contact.normal = -contact.normal;
    return true;
}

}  // namespace engine
