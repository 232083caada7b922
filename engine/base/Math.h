#pragma once
// Vector and rotation types and the helpers game engines give them. Conventions: angles in
// degrees, Euler rotations applied Z, then X, then Y; +Z is forward, +Y up; left-handed
// semantics as the game's content expects (a positive angle about +Z turns +X toward +Y).
#include <cstring>
#include <type_traits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;
using Color = glm::vec4;

namespace math {

inline constexpr float Epsilon = 1e-5f;
inline constexpr float Deg2Rad = 0.017453292519943295f;
inline constexpr float Rad2Deg = 57.29577951308232f;

inline const Vector3 Zero{0, 0, 0};
inline const Vector3 One{1, 1, 1};
inline const Vector3 Up{0, 1, 0};
inline const Vector3 Down{0, -1, 0};
inline const Vector3 Right{1, 0, 0};
inline const Vector3 Left{-1, 0, 0};
inline const Vector3 Forward{0, 0, 1};
inline const Vector3 Back{0, 0, -1};
inline const Quaternion Identity{1, 0, 0, 0};

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
int Clamp(int v, int lo, int hi);
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t);  // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float v);
float MoveTowards(float current, float target, float maxDelta);
float Repeat(float t, float length);
float DeltaAngle(float current, float target);  // shortest signed difference in degrees
bool Approximately(float a, float b);
float Sign(float v);  // 1 for zero and positive, -1 for negative
int RoundToInt(float v);  // halves go to the even neighbour
float Round(float v);     // halves go to the even neighbour

float Magnitude(const Vector3& v);
float SqrMagnitude(const Vector3& v);
Vector3 Normalized(const Vector3& v);  // zero for (near) zero vectors
Vector2 Normalized(const Vector2& v);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
Vector2 ClampMagnitude(const Vector2& v, float maxLength);
float Distance(const Vector3& a, const Vector3& b);
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
Vector3 Project(const Vector3& v, const Vector3& onNormal);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
float Angle(const Vector3& from, const Vector3& to);  // unsigned, degrees, 0..180
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
float Angle(const Vector2& from, const Vector2& to);
float SignedAngle(const Vector2& from, const Vector2& to);  // counter-clockwise positive

Quaternion Euler(float x, float y, float z);
Quaternion Euler(const Vector3& degrees);
Vector3 EulerAngles(const Quaternion& q);  // each in [0, 360)
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation whose +Z looks along forward and +Y is as close to up as it can be. A zero
// forward gives identity.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Up);
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
float Angle(const Quaternion& a, const Quaternion& b);
// Rotates from toward to by at most maxDegrees; never overshoots.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
namespace detail {
Quaternion SlerpApart(const Quaternion& a, const Quaternion& b, float t);
}
// The very same value, bit for bit: what a cache needs to know before it skips work (an
// identical input gives the identical result), cheaper than comparing floats one by one.
template <typename T>
    requires std::is_trivially_copyable_v<T>
inline bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
// Unit length to within rounding: normalising it again would change nothing that matters.
inline bool IsUnit(const Quaternion& q) {
    const float d = glm::dot(q, q);
    return d > 1.0f - 1e-6f && d < 1.0f + 1e-6f;
}
// t clamped. Identical unit rotations, which bodies on straight stretches blend all the
// time, cost a comparison.
inline Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    if (SameBits(a, b) && IsUnit(a)) return a;
    return detail::SlerpApart(a, b, t);
}
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);   // normalized lerp, t clamped
Quaternion Inverse(const Quaternion& q);
Quaternion Normalize(const Quaternion& q);

Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
Vector3 MultiplyPoint(const Matrix4x4& m, const Vector3& p);
Vector3 MultiplyVector(const Matrix4x4& m, const Vector3& v);

}  // namespace math
}  // namespace engine
