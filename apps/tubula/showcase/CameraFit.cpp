#include "apps/tubula/showcase/CameraFit.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/data/FieldVisitor.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace tubula {

using namespace engine;

void CameraFit::Reflect(FieldVisitor& v) {
    v.Field("target", target);
    v.Field("field", field);
    v.Field("margin", margin);
    v.Field("tilt", tilt);
    v.Field("fieldOfView", fieldOfView);
    v.Field("background", background);
    v.Field("reserveTop", reserveTop);
    v.Field("reserveBottom", reserveBottom);
    v.Field("referenceResolution", referenceResolution);
}

void CameraFit::Awake() {
    if (auto* camera = gameObject()->GetComponent<Camera>()) {
        camera->SetFieldOfView(fieldOfView);
        camera->SetBackgroundColor(background);
    } else {
        LogError(gameObject()->name(), ": CameraFit needs a Camera on the same object");
    }
    Fit();
}

void CameraFit::LateUpdate() { Fit(); }

void CameraFit::Fit() {
    auto* camera = gameObject()->GetComponent<Camera>();
    if (!camera) return;
    const float t = std::tan(glm::radians(camera->fieldOfView()) * 0.5f);
    const float aspect = camera->aspect();
    const Quaternion rotation = math::Euler(-tilt, 0, 0);
    const Quaternion toCamera = glm::inverse(rotation);
    const Vector3 forward = rotation * Vector3(0, 0, 1), up = rotation * Vector3(0, 1, 0);
    // The field as a box from the ground (z = 0) up to wall height (z = -1), with margin.
    const float hx = field.x * 0.5f + margin, hy = field.y * 0.5f + margin;
    Vector3 corners[8];
    for (int i = 0; i < 8; ++i)
        corners[i] = target + Vector3(i & 1 ? hx : -hx, i & 2 ? hy : -hy, i & 4 ? -1.0f : 0.0f);
    // The interface's bands at the top and bottom, in pixels of this screen, as the canvas
    // scales them (the smaller of the two reference ratios).
    const float w = float(Camera::pixelWidth()), h = float(Camera::pixelHeight());
    const float uiScale = std::min(w / referenceResolution.x, h / referenceResolution.y);
    const float bandTop = 1 - 2 * std::min(reserveTop * uiScale / h, 0.4f);
    const float bandBottom = -1 + 2 * std::min(reserveBottom * uiScale / h, 0.4f);
    const float bandCentre = (bandTop + bandBottom) * 0.5f, bandHalf = (bandTop - bandBottom) * 0.5f;
    // How far the box reaches beyond the free part of the view (1 = its edge), and how far
    // its vertical centre sits from the band's.
    auto extent = [&](const Vector3& eye, float& offCentre) {
        float reach = 0, top = -1e9f, bottom = 1e9f;
        for (const Vector3& c : corners) {
            Vector3 p = toCamera * (c - eye);
            if (p.z <= 0.01f) return 1e9f;
            float x = p.x / (p.z * t * aspect), y = p.y / (p.z * t);
            reach = std::max(reach, std::abs(x));
            top = std::max(top, y);
            bottom = std::min(bottom, y);
        }
        offCentre = (top + bottom) * 0.5f - bandCentre;
        return std::max(reach, (top - bottom) * 0.5f / bandHalf);
    };
    // Leaning the view makes the near half look bigger than the far one: fit the distance,
    // then slide the camera along its up until the box sits centred in the band, and again.
    Vector3 shift(0);
    float d = 0;
    for (int pass = 0; pass < 4; ++pass) {
        float lo = 0.5f, hi = 1000.0f, off = 0;
        for (int i = 0; i < 40; ++i) {
            float mid = (lo + hi) * 0.5f;
            (extent(target + shift - forward * mid, off) > 1.0f ? lo : hi) = mid;
        }
        d = hi;
        extent(target + shift - forward * d, off);
        shift += up * (off * t * d);
    }
    transform()->SetPositionAndRotation(target + shift - forward * d, rotation);
}

}  // namespace tubula

using tubula::CameraFit;
TUBULA_REGISTER_COMPONENT(CameraFit)
