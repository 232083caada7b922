/*
 * Converts points between screen pixels and the world for a perspective camera, builds its view
 * and projection matrices, and picks the main camera. The screen size is not held per camera but
 * read from the current CameraSystem. That system also lists the enabled cameras: OnEnable adds
 * this one, OnDisable and the destructor remove it. The conversions use the transform's position
 * and rotation but not its scale, and need the component to be attached to an object.
 */
#include "engine/scene/Camera.h"

#include "engine/base/FieldVisitor.h"
#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/CameraSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

struct ScreenSize {
    int width;
    int height;
};
ScreenSize Screen() {
    if (const CameraSystem* s = CameraSystem::Current()) return {s->width(), s->height()};
    return {CameraSystem::kReferenceWidth, CameraSystem::kReferenceHeight};
}

void Forget(Camera* c) {
    // Without creating a system on the way out.
    if (Engine* engine = Engine::TryCurrent())
        if (auto* s = engine->FindSystem<CameraSystem>()) s->Disable(c);
}

}  // namespace

// The system holds raw pointers, so the camera must leave the list before its memory goes. Doing
// so again after OnDisable changes nothing.
Camera::~Camera() { Forget(this); }

void Camera::SetFieldOfView(float degrees) {
    // The finite test comes first because clamp would let NaN through.
    if (std::isfinite(degrees)) fieldOfView_ = std::clamp(degrees, 1e-3f, 179.0f);
}
void Camera::SetNearClipPlane(float d) {
    if (std::isfinite(d) && d > 0.0f) near_ = d;
}
void Camera::SetFarClipPlane(float d) {
    if (std::isfinite(d) && d > 0.0f) far_ = d;
}

void Camera::SetScreenSize(int width, int height) {
    if (CameraSystem* s = CameraSystem::Current()) s->SetScreenSize(width, height);
}
int Camera::pixelWidth() { return Screen().width; }
int Camera::pixelHeight() { return Screen().height; }
float Camera::aspect() const { return static_cast<float>(Screen().width) / static_cast<float>(Screen().height); }

// Maps pixels to -1..1 on both axes, then scales by the view's half extents at that depth. On a
// 1080 x 1920 screen with a 60 degree field, pixel (1080, 960) at depth 10 gives ndc (1, 0) and
// the point (3.25, 0, 10).
Vector3 Camera::ToCameraSpace(const Vector3& screenPoint, float depth) const {
    float tanHalf = std::tan(fieldOfView_ * 0.5f * math::Deg2Rad);
    float ndcX = 2.0f * screenPoint.x / static_cast<float>(Screen().width) - 1.0f;
    float ndcY = 2.0f * screenPoint.y / static_cast<float>(Screen().height) - 1.0f;
    return {ndcX * tanHalf * aspect() * depth, ndcY * tanHalf * depth, depth};
}

Ray Camera::ScreenPointToRay(const Vector3& screenPoint) const {
    const Transform* t = transform();
    Quaternion r = t->rotation();
    Vector3 onNear = ToCameraSpace(screenPoint, near_);
    // The vector from the eye to the near plane serves both as origin offset and as direction,
    // since a perspective ray passes through the eye.
    return Ray(t->position() + r * onNear, r * onNear);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screenPoint) const {
    const Transform* t = transform();
    return t->position() + t->rotation() * ToCameraSpace(screenPoint, screenPoint.z);
}

// Undoes ScreenToWorldPoint. Behind the camera the returned z is negative and x and y come out
// mirrored, so callers must check z before using the pixels.
Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
    const Transform* t = transform();
    Vector3 local = math::Inverse(t->rotation()) * (worldPoint - t->position());
    float tanHalf = std::tan(fieldOfView_ * 0.5f * math::Deg2Rad);
    float depth = local.z;
    // A point in the camera plane has no projection; keep it finite.
    float d = std::abs(depth) < 1e-6f ? (depth < 0.0f ? -1e-6f : 1e-6f) : depth;
    float ndcX = local.x / (d * tanHalf * aspect());
    float ndcY = local.y / (d * tanHalf);
    return {(ndcX + 1.0f) * 0.5f * static_cast<float>(Screen().width),
            (ndcY + 1.0f) * 0.5f * static_cast<float>(Screen().height), depth};
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    Matrix4x4 camToWorld = math::TRS(t->position(), t->rotation(), Vector3(1.0f));
    // The flip is applied after the inverse: a point 10 units in front has z = 10 in camera axes
    // and -10 in the view.
    return glm::scale(Matrix4x4(1.0f), Vector3(1, 1, -1)) * glm::inverse(camToWorld);
}

Matrix4x4 Camera::projectionMatrix() const {
    return glm::perspective(fieldOfView_ * math::Deg2Rad, aspect(), near_, far_);
}

Camera* Camera::main() {
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    const CameraSystem* system = CameraSystem::Current();
    if (!system) return nullptr;
    for (Camera* c : system->enabled()) {
        if (!c->IsAlive()) continue;
        // IDs are compared because enabled() is in enabling order, and switching a camera off and
        // on moves it to the end. With an untagged camera 3 and tagged 8 and 5, the result is 5.
        if (!first || c->GetInstanceID() < first->GetInstanceID()) first = c;
        if (c->gameObject()->CompareTag("MainCamera") && (!tagged || c->GetInstanceID() < tagged->GetInstanceID()))
            tagged = c;
    }
    return tagged ? tagged : first;
}

void Camera::OnEnable() { Engine::Current().GetSystem<CameraSystem>().Enable(this); }

void Camera::OnDisable() { Forget(this); }

TUBULA_REGISTER_COMPONENT(Camera)


void Camera::Reflect(FieldVisitor& v) {
    v.Field("fieldOfView", fieldOfView_);
    v.Field("nearClipPlane", near_);
    v.Field("farClipPlane", far_);
    v.Field("backgroundColor", background_);
    v.Field("cullingMask", cullingMask_);
}

}  // namespace engine
