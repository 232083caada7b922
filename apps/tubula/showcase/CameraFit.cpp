#include "apps/tubula/showcase/CameraFit.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/FieldVisitor.h"
#include "engine/scene/Camera.h"
#include "engine/scene/CameraFit.h"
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
    engine::CameraFit fit;
    fit.rotation = engine::CameraFit::Tilted(tilt);
    fit.fieldOfView = camera->fieldOfView();
    fit.nearPlane = camera->nearClipPlane();
    // The interface's bands at the top and bottom, in pixels of this screen, as the canvas
    // scales them (the smaller of the two reference ratios).
    const int w = Camera::pixelWidth(), h = Camera::pixelHeight();
    const float uiScale = std::min(float(w) / referenceResolution.x, float(h) / referenceResolution.y);
    fit.clearTop = engine::CameraFit::BandShare(reserveTop, uiScale, h);
    fit.clearBottom = engine::CameraFit::BandShare(reserveBottom, uiScale, h);
    // The field as a box from the ground (z = 0) up to wall height (z = -1), with margin.
    const Vector3 half(field.x * 0.5f + margin, field.y * 0.5f + margin, 0);
    const Vector3 at = fit.Fit(target - half + Vector3(0, 0, -1), target + half, camera->aspect());
    transform()->SetPositionAndRotation(at, fit.rotation);
}

}  // namespace tubula

using tubula::CameraFit;
TUBULA_REGISTER_COMPONENT(CameraFit)
