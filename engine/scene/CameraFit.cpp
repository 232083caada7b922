#include "engine/scene/CameraFit.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

constexpr float kMaxBand = 0.4f;

// The eye offset along one screen axis that centres the corners between the view's edges
// lo and hi (in the -1..1 units of that axis) at the distance already chosen. Moving the
// eye up that axis moves every corner down the screen, so the offset is found by halving.
float CentreOffset(const std::array<Vector3, 8>& q, int axis, float tanHalf, float s, float lo, float hi) {
    auto ndc = [&](const Vector3& c, float e) { return (c[axis] - e) / ((c.z + s) * tanHalf); };
    auto imbalance = [&](float e) {
        float top = -1e30f, bottom = 1e30f;
        for (const Vector3& c : q) {
            top = std::max(top, ndc(c, e));
            bottom = std::min(bottom, ndc(c, e));
        }
        return (hi - top) - (bottom - lo);  // free room above minus free room below
    };
    // Every offset in [a, b] keeps the box inside: at a it touches the high edge, at b the low.
    float a = -1e30f, b = 1e30f;
    for (const Vector3& c : q) {
        a = std::max(a, c[axis] - hi * tanHalf * (c.z + s));
        b = std::min(b, c[axis] - lo * tanHalf * (c.z + s));
    }
    for (int i = 0; i < 60; ++i) {
        float mid = (a + b) * 0.5f;
        (imbalance(mid) < 0 ? a : b) = mid;
    }
    return (a + b) * 0.5f;
}

}  // namespace

Vector3 CameraFit::Fit(const Vector3& min, const Vector3& max, float aspect) const {
    const Vector3 lo = glm::min(min, max) - Vector3(std::max(margin, 0.0f));
    const Vector3 hi = glm::max(min, max) + Vector3(std::max(margin, 0.0f));
    const float tanHalf = std::tan(glm::radians(std::clamp(fieldOfView, 1.0f, 170.0f)) * 0.5f);
    const float tanWide = tanHalf * (std::isfinite(aspect) && aspect > 0 ? aspect : 1.0f);
    const float top = 1 - 2 * std::clamp(clearTop, 0.0f, kMaxBand);
    const float bottom = -1 + 2 * std::clamp(clearBottom, 0.0f, kMaxBand);

    // The corners in the camera's axes; the eye is e = (ex, ey, -s) in the same axes.
    const Quaternion toCamera = glm::inverse(rotation);
    std::array<Vector3, 8> q;
    for (int i = 0; i < 8; ++i)
        q[i] = toCamera * Vector3(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);

    // A corner at depth d = q.z + s fits sideways while |q.x - ex| <= tanWide * d, and
    // up and down while bottom * tanHalf * d <= q.y - ey <= top * tanHalf * d. Each axis
    // asks for a least s at which some ex (ey) satisfies every corner; the larger wins.
    float xA = -1e30f, xB = 1e30f, yA = -1e30f, yB = 1e30f, nearest = 1e30f;
    for (const Vector3& c : q) {
        xA = std::max(xA, c.x - tanWide * c.z);
        xB = std::min(xB, c.x + tanWide * c.z);
        yA = std::max(yA, c.y - top * tanHalf * c.z);
        yB = std::min(yB, c.y - bottom * tanHalf * c.z);
        nearest = std::min(nearest, c.z);
    }
    float s = std::max((xA - xB) / (2 * tanWide), (yA - yB) / ((top - bottom) * tanHalf));
    s = std::max(s, std::max(nearPlane, 0.0f) - nearest);

    const float ex = CentreOffset(q, 0, tanWide, s, -1, 1);
    const float ey = CentreOffset(q, 1, tanHalf, s, bottom, top);
    return rotation * Vector3(ex, ey, -s);
}

Quaternion CameraFit::Tilted(float degrees) { return math::Euler(-degrees, 0, 0); }

float CameraFit::BandShare(float referencePixels, float uiScale, int screenHeight) {
    if (screenHeight <= 0) return 0;
    return std::clamp(referencePixels * uiScale / float(screenHeight), 0.0f, kMaxBand);
}

}  // namespace engine
