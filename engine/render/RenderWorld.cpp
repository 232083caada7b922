#include "engine/render/RenderWorld.h"

#include <algorithm>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
bool SameBits(const void* a, const void* b, std::size_t size) { return std::memcmp(a, b, size) == 0; }
bool SameSettings(const RenderSettings& a, const RenderSettings& b) {
    return SameBits(&a.shadowPlanePoint, &b.shadowPlanePoint, sizeof(Vector3)) &&
           SameBits(&a.shadowPlaneNormal, &b.shadowPlaneNormal, sizeof(Vector3)) &&
           SameBits(&a.shadowColor, &b.shadowColor, sizeof(Color)) &&
           SameBits(&a.shadowFadeHeight, &b.shadowFadeHeight, sizeof(float));
}
}  // namespace

CameraView CameraView::Perspective(const Vector3& position, const Quaternion& rotation, float fov, float aspect,
                                   float nearPlane, float farPlane) {
    CameraView v;
    v.position = position;
    // The engine looks along +Z; GL cameras look along -Z, hence the flip.
    Matrix4x4 camToWorld = glm::translate(Matrix4x4(1), position) * glm::mat4_cast(rotation);
    // The inverse brings a point 5 units ahead to z = 5, and the scale makes it -5, in front of a
    // GL camera. This mirror also reverses triangle winding.
    v.view = glm::scale(Matrix4x4(1), Vector3(1, 1, -1)) * glm::inverse(camToWorld);
    v.projection = glm::perspective(glm::radians(fov), aspect, nearPlane, farPlane);
    return v;
}

CameraView RenderWorld::ViewOf(const Camera& camera, float aspect) {
    CameraView v;
    v.position = camera.transform()->position();
    v.view = camera.worldToCameraMatrix();
    // The projection divides by aspect, so a target without a usable size falls back to square.
    v.projection = glm::perspective(glm::radians(camera.fieldOfView()), aspect > 0 ? aspect : 1.0f,
                                    camera.nearClipPlane(), camera.farClipPlane());
    v.clearColor = camera.backgroundColor();
    v.cullingMask = camera.cullingMask();
    return v;
}

RenderWorld::~RenderWorld() {
    for (Renderer* r : renderers_) r->world_ = nullptr;
    for (Light* l : lights_) l->world_ = nullptr;
}

void RenderWorld::Add(Renderer* r) {
    if (r->registryIndex >= 0) return;
    r->registryIndex = int(renderers_.size());
    renderers_.push_back(r);
}

void RenderWorld::Remove(Renderer* r) {
    int i = r->registryIndex;
    if (i < 0 || i >= int(renderers_.size()) || renderers_[i] != r) return;
    // The last entry fills the gap, so removal needs no search but changes list order: taking B
    // from [A, B, C, D] leaves [A, D, C] with D at index 1.
    renderers_[i] = renderers_.back();
    renderers_[i]->registryIndex = i;
    renderers_.pop_back();
    // Must follow the index write above, which targets r itself when r is the last entry.
    r->registryIndex = -1;
}

void RenderWorld::AddLight(Light* l) {
    if (std::find(lights_.begin(), lights_.end(), l) == lights_.end()) lights_.push_back(l);
}

// Keeps the order of the remaining lights, which matters because Prepare lights the frame with the
// first one.
void RenderWorld::RemoveLight(Light* l) { lights_.erase(std::remove(lights_.begin(), lights_.end(), l), lights_.end()); }

void RenderWorld::Prepare(const CameraView& camera, RenderFrame& out) {
    out.camera = camera;
    out.light = LightData{};
    out.light.ambientSky = settings_.ambientSky;
    out.light.ambientGround = settings_.ambientGround;
    if (!lights_.empty()) {
        const Light* l = lights_.front();
        out.light.direction = l->direction();
        out.light.color = l->color();
        out.light.intensity = l->intensity();
    }
    builder_.Begin(out);
    ShadowSetup(out.light);
    const Matrix4x4 viewProjection = camera.viewProjection();
    if (view_ == 0 || !SameBits(&viewProjection, &lastViewProjection_, sizeof(Matrix4x4))) {
        ++view_;
        lastViewProjection_ = viewProjection;
    }
    Frustum frustum(viewProjection);
    Bounds box;
    for (Renderer* r : renderers_) {
        ++out.stats.renderers;
        int layer = r->gameObject()->layer();
        if (layer >= 0 && layer < 32 && !(camera.cullingMask & (1u << layer))) continue;
        if (!r->GetWorldBounds(box)) continue;
        Renderer::PrepareCache& cache = r->prepared_;
        const bool sameBox = SameBits(&cache.box, &box, sizeof(Bounds));
        if (!sameBox) cache.box = box;
        if (settings_.shadows && r->castShadows()) AddShadow(*r, sameBox, box, out.light, out);
        if (!sameBox || cache.view != view_) {
            cache.view = view_;
            cache.visible = frustum.Intersects(box);
        }
        if (!cache.visible) {
            ++out.stats.culled;
            continue;
        }
        ++out.stats.visible;
        r->Submit(builder_);
    }
    builder_.End();
}


std::uint64_t RenderWorld::ShadowSetup(const LightData& light) {
    if (shadowSetup_ == 0 || !SameSettings(settings_, shadowInputs_.settings) ||
        !SameBits(&light.direction, &shadowInputs_.lightDirection, sizeof(Vector3))) {
        ++shadowSetup_;
        shadowInputs_.settings = settings_;
        shadowInputs_.lightDirection = light.direction;
    }
    return shadowSetup_;
}

void RenderWorld::AddShadow(Renderer& r, bool sameBox, const Bounds& box, const LightData& light,
                            RenderFrame& out) const {
    Renderer::PrepareCache& cache = r.prepared_;
    if (!sameBox || cache.setup != shadowSetup_) {
        cache.setup = shadowSetup_;
        cache.blob = PlaceShadow(box, light, cache.data);
    }
    if (cache.blob) out.shadows.push_back(cache.data);
}

bool RenderWorld::PlaceShadow(const Bounds& box, const LightData& light, InstanceData& blob) const {
    Vector3 n = math::Normalized(settings_.shadowPlaneNormal);
    if (n == Vector3(0)) return false;
    Vector3 c = box.center(), e = box.extents();
    float centreHeight = glm::dot(c - settings_.shadowPlanePoint, n);
    float height = std::max(0.0f, centreHeight - glm::dot(glm::abs(n), e));
    if (centreHeight < 0 || height >= settings_.shadowFadeHeight) return false;
    // Two axes in the ground plane.
    Vector3 u = math::Normalized(glm::cross(n, std::abs(n.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0)));
    Vector3 v = glm::cross(n, u);
    float ru = glm::dot(glm::abs(u), e), rv = glm::dot(glm::abs(v), e);
    // Higher objects throw wider, fainter blobs a little down-light.
    float spread = 1.05f + 0.2f * height;
    float pad = 0.12f + 0.15f * height;
    Vector3 along = light.direction - n * glm::dot(light.direction, n);
    Vector3 centre = c - n * centreHeight + along * (0.6f * centreHeight) + n * 0.002f;
    float fade = 1.0f - height / settings_.shadowFadeHeight;
    blob = InstanceData{};
    blob.model = Matrix4x4(Vector4(u * (2 * (ru * spread + pad)), 0), Vector4(v * (2 * (rv * spread + pad)), 0),
                           Vector4(n, 0), Vector4(centre, 1));
    blob.color = Color(Vector3(settings_.shadowColor), settings_.shadowColor.a * fade);
    return true;
}

}  // namespace engine
