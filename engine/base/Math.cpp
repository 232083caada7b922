/*
 * Scalar, vector, quaternion and matrix helpers in which degenerate input mostly gets a fixed
 * answer instead of a division by zero. Vectors too short to have a direction normalise to Zero,
 * and the rotation builders test for exactly that and return Identity. Angles go in and out in
 * degrees; radians appear only around the trigonometric calls.
 */
#include "engine/base/Math.h"

#include <algorithm>
#include <cmath>

namespace engine::math {

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
// Floor, unlike fmod, keeps negative input in range: Repeat(-30, 360) is -30 + 360 = 330. The
// clamp catches rounding just outside the ends.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
// Shortest signed turn, above -180 and up to 180: from 10 to 350 the difference 340 becomes -20.
float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}
bool Approximately(float a, float b) {
    // The tolerance scales with the larger value; the tiny floor is what lets two zeros pass the
    // strict comparison.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1754944e-38f * 8);
}
float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
float Round(float v) { return std::nearbyint(v); }  // the default rounding mode is to-nearest-even
// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }

float Magnitude(const Vector3& v) { return std::sqrt(SqrMagnitude(v)); }
float SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }
Vector3 Normalized(const Vector3& v) {
    float m = Magnitude(v);
    return m > Epsilon ? v / m : Zero;
}
Vector2 Normalized(const Vector2& v) {
    float m = glm::length(v);
    return m > Epsilon ? v / m : Vector2(0);
}
Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    float sq = SqrMagnitude(v);
    // The root is taken only when the vector is too long, where sq is above zero. (3, 4) limited
    // to 2.5 has 25 > 6.25 and is scaled by 2.5 / 5 to (1.5, 2).
    return sq > maxLength * maxLength ? v * (maxLength / std::sqrt(sq)) : v;
}
Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
    float sq = glm::dot(v, v);
    return sq > maxLength * maxLength ? v * (maxLength / std::sqrt(sq)) : v;
}
float Distance(const Vector3& a, const Vector3& b) { return Magnitude(a - b); }
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    Vector3 d = target - current;
    float m = Magnitude(d);
    if (m <= maxDistance || m == 0.0f) return target;
    return current + d / m * maxDistance;
}
Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    float sq = SqrMagnitude(onNormal);
    if (sq < 1e-12f) return Zero;
    // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) on (2, 0,
    // 0) gives 6 / 4 = 1.5 times it, or (3, 0, 0).
    return onNormal * (glm::dot(v, onNormal) / sq);
}
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) { return v - Project(v, planeNormal); }
float Angle(const Vector3& from, const Vector3& to) {
    float denom = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine slightly past 1, where acos would return NaN.
    float dot = Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(dot) * Rad2Deg;
}
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float unsignedAngle = Angle(from, to);
    // Only the side of the turn that axis lies on matters, not its length; a zero result counts as
    // positive.
    float s = glm::dot(axis, glm::cross(from, to));
    return s < 0.0f ? -unsignedAngle : unsignedAngle;
}
float Angle(const Vector2& from, const Vector2& to) { return Angle(Vector3(from, 0), Vector3(to, 0)); }
float SignedAngle(const Vector2& from, const Vector2& to) {
    float a = Angle(from, to);
    float s = from.x * to.y - from.y * to.x;
    return s < 0.0f ? -a : a;
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = Normalized(axis);
    if (n == Zero) return Identity;
    return glm::angleAxis(degrees * Deg2Rad, n);
}
Quaternion Euler(float x, float y, float z) {
    // Z first, then X, then Y (each about the fixed world axes).
    return AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward);
}
Quaternion Euler(const Vector3& d) { return Euler(d.x, d.y, d.z); }

namespace {
float Wrap360(float a) {
    // fmod keeps the sign, so -30 needs the added turn to become 330. Values a hair under 360
    // become 0, which hides rounding noise around zero.
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 360.0f - 1e-4f) a = 0.0f;
    return a;
}
}  // namespace

Vector3 EulerAngles(const Quaternion& qIn) {
    // Inverse of R = Ry * Rx * Rz: read the angles off the rotation matrix.
    glm::mat3 m = glm::mat3_cast(Normalize(qIn));
    // m[col][row]; element (row r, col c) = m[c][r].
    float sinX = -m[2][1];  // row 1, col 2
    // asin confines X to -90..90, so other pitches come back as an equivalent triple: Euler(100,
    // 0, 0) reads as about (80, 180, 180).
    sinX = Clamp(sinX, -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y, z;
    // Both atan2 pairs share the factor cos X, which cancels out while it is clearly above zero.
    // Near 90 degrees it vanishes and the pairs are mostly noise.
    if (std::fabs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);  // row0 col2, row2 col2
        z = std::atan2(m[0][1], m[1][1]);  // row1 col0, row1 col1
    } else {
        // Gimbal lock: fold all of the turn into Y.
        z = 0.0f;
        // With Z set to 0 these two elements are sin Y and cos Y. Euler(90, 30, 10) comes back as
        // about (90, 20, 0), the same rotation.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {Wrap360(x * Rad2Deg), Wrap360(y * Rad2Deg), Wrap360(z * Rad2Deg)};
}

Quaternion LookRotation(const Vector3& forwardIn, const Vector3& upIn) {
    Vector3 forward = Normalized(forwardIn);
    if (forward == Zero) return Identity;
    Vector3 right = glm::cross(upIn, forward);
    // A zero upIn lands here as well.
    if (SqrMagnitude(right) < 1e-12f) {
        // Up parallel to forward: any perpendicular up will do; keep it stable.
        return FromToRotation(Forward, forward);
    }
    right = Normalized(right);
    // Recomputed because upIn need not be perpendicular to forward, while quat_cast needs
    // orthonormal columns.
    Vector3 up = glm::cross(forward, right);
    glm::mat3 m(right, up, forward);  // columns
    return Normalize(glm::quat_cast(m));
}

Quaternion FromToRotation(const Vector3& fromIn, const Vector3& toIn) {
    Vector3 from = Normalized(fromIn), to = Normalized(toIn);
    if (from == Zero || to == Zero) return Identity;
    float d = glm::dot(from, to);
    if (d >= 1.0f - 1e-6f) return Identity;
    // For opposite directions both 1 + d and the cross product approach zero, so a half turn about
    // a perpendicular axis is built directly. Up replaces Right when from lies along Right.
    if (d <= -1.0f + 1e-6f) {
        Vector3 axis = glm::cross(Right, from);
        if (SqrMagnitude(axis) < 1e-6f) axis = glm::cross(Up, from);
        return glm::angleAxis(glm::pi<float>(), Normalized(axis));
    }
    Vector3 axis = glm::cross(from, to);
    // Normalising (1 + cos, axis * sin) yields the half-angle quaternion without trigonometry: at
    // 90 degrees it is (1, unit axis), which scales to cos 45 and sin 45.
    Quaternion q(1.0f + d, axis.x, axis.y, axis.z);
    return Normalize(q);
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence the absolute value. The dot is the cosine of half the
    // angle, hence the doubling below; rotations under about 0.16 degrees apart report 0.
    float dot = std::min(std::fabs(glm::dot(a, b)), 1.0f);
    return dot > 1.0f - 1e-6f ? 0.0f : std::acos(dot) * 2.0f * Rad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    // A zero angle must leave before the division. Otherwise 30 degrees allowed out of 90 blends a
    // third of the way.
    if (angle == 0.0f || maxDegrees >= angle) return to;
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quaternion detail::SlerpApart(const Quaternion& a, const Quaternion& bIn, float t) {
    t = Clamp01(t);
    float c = glm::dot(a, bIn);
    const Quaternion b = c < 0.0f ? -bIn : bIn;  // the short way round
    // Equals the dot of a with the possibly negated b, so the threshold below sees the short arc.
    c = std::fabs(c);
    // Under about 3.6 degrees apart a normalised straight blend differs from the arc by
    // less than a millionth of a radian, and costs no trigonometry: a winding tube body
    // blends such neighbours for every segment every frame.
    constexpr float kNearlyParallel = 0.9995f;
    if (c > kNearlyParallel) return Normalize(a + (b - a) * t);
    return Normalize(glm::slerp(a, b, t));
}

// Follows the same arc as a slerp but at uneven speed; negating b keeps it on the short way round.
Quaternion Lerp(const Quaternion& a, const Quaternion& bIn, float t) {
    t = Clamp01(t);
    Quaternion b = glm::dot(a, bIn) < 0.0f ? -bIn : bIn;
    return Normalize(Quaternion(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t));
}
Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }
Quaternion Normalize(const Quaternion& q) {
    float l = glm::length(q);
    return l < 1e-12f ? Identity : q / l;
}

Matrix4x4 TRS(const Vector3& p, const Quaternion& r, const Vector3& s) {
    // Scaling the columns makes scale act first, then rotation, then translation: unrotated, x = 1
    // with scale 2 and position 5 lands at 7.
    Matrix4x4 m = glm::mat4_cast(r);
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vector4(p, 1.0f);
    return m;
}
Vector3 MultiplyPoint(const Matrix4x4& m, const Vector3& p) {
    Vector4 r = m * Vector4(p, 1.0f);
    // Matters for projection matrices; TRS results keep w at 1. A zero w leaves the point
    // undivided.
    return Vector3(r) / (r.w == 0.0f ? 1.0f : r.w);
}
// With w = 0 the translation column drops out, so directions turn and scale but do not shift.
Vector3 MultiplyVector(const Matrix4x4& m, const Vector3& v) { return Vector3(m * Vector4(v, 0.0f)); }

}  // namespace engine::math
