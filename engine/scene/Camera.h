#pragma once
// A perspective camera looking along its transform's +Z with +Y up. Screen points are in
// pixels with the origin at the bottom left; the screen size is set by the host (a window,
// a test), so projections work headless.
#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ray.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera : public Component {
public:
    void Reflect(FieldVisitor& v) override;
    ~Camera() override;

    // Vertical field of view in degrees, clamped to (0, 179].
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float d);
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float d);
    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(const Color& c) { background_ = c; }
    // The layers this camera draws, one bit per layer (content: "cullingMask", -1 = all).
    std::uint32_t cullingMask() const { return static_cast<std::uint32_t>(cullingMask_); }
    void SetCullingMask(std::uint32_t mask) { cullingMask_ = static_cast<int>(mask); }

    // The screen every camera of the running engine renders to (its CameraSystem's);
    // non-positive sizes are ignored.
    static void SetScreenSize(int width, int height);
    static int pixelWidth();
    static int pixelHeight();
    float aspect() const;

    // Ray from the near plane through a screen point (z is ignored).
    Ray ScreenPointToRay(const Vector3& screenPoint) const;
    // Pixels x, y and z = depth in world units in front of the camera.
    Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;
    // The point at depth screenPoint.z in front of the camera under a screen point.
    Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;

    // OpenGL conventions for the renderer: view looks down -Z, clip space z in [-1, 1].
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    // The running engine's first enabled camera tagged "MainCamera", else its first enabled
    // camera; null when there is none. "First" is creation order.
    static Camera* main();

    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 ToCameraSpace(const Vector3& screenPoint, float depth) const;

    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    Color background_{0.19f, 0.3f, 0.47f, 1.0f};
    int cullingMask_ = -1;
};

}  // namespace engine
