#pragma once
// The CPU-side description of one frame that the GL renderer consumes: the camera, the
// light, instance lists of opaque meshes, skinned meshes (bone palettes for the GPU, or
// CPU-skinned geometry as the fallback), transparent draws sorted
// back to front, blob shadows and particles. Pointers in it are valid until the frame's
// objects can next be destroyed, so prepare and draw in one go.
#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

// What the renderer needs of a camera; see CameraView::FromCamera in RenderWorld.h.
struct CameraView {
    Matrix4x4 view{1.0f};        // world to camera, looking down -Z as GL expects
    Matrix4x4 projection{1.0f};  // camera to clip, depth -1..1
    Vector3 position{0, 0, 0};
    Color clearColor{0.8f, 0.9f, 1.0f, 1.0f};
    std::uint32_t cullingMask = 0xFFFFFFFFu;  // layers drawn
    Matrix4x4 viewProjection() const { return projection * view; }
    // A perspective camera at position with the engine's rotation (+Z forward, +Y up).
    static CameraView Perspective(const Vector3& position, const Quaternion& rotation, float fieldOfViewDegrees,
                                  float aspect, float nearPlane = 0.3f, float farPlane = 1000.0f);
};

struct InstanceData {
    Matrix4x4 model{1.0f};
    Color color{1, 1, 1, 1};
    Vector4 uvRect{0, 0, 1, 1};  // offset xy, scale zw applied to the mesh's uvs
};

// One mesh drawn many times with one material; colour and uvs travel per instance.
struct DrawBatch {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    const Texture2D* texture = nullptr;  // effective main texture (null: white)
    std::vector<InstanceData> instances;
};

struct SkinnedVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
    Color color;
};

// Already skinned, world-space geometry of every skinned renderer sharing a material state.
struct SkinnedBatch {
    const Material* material = nullptr;
    const Texture2D* texture = nullptr;
    std::vector<SkinnedVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// Skinned meshes the GPU deforms: one instance per renderer, all sharing a mesh and a
// material state. Instance i's bones are bones[i * bonesPerInstance ...], each the skinning
// matrix bone.localToWorld * bindpose.
struct GpuSkinnedBatch {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    const Texture2D* texture = nullptr;
    int bonesPerInstance = 0;
    std::vector<Matrix4x4> bones;
    std::vector<Color> colors;
    std::size_t instanceCount() const { return colors.size(); }
};

struct LightData {
    Vector3 direction{0.3f, -0.55f, 0.78f};  // the way the light travels, normalized
    Color color{1, 0.97f, 0.92f, 1};
    float intensity = 1.0f;
    Color ambientSky{0.72f, 0.74f, 0.82f, 1};
    Color ambientGround{0.55f, 0.5f, 0.5f, 1};
};

struct FrameStats {
    int renderers = 0;  // registered and enabled
    int visible = 0;    // passed culling
    int culled = 0;
    int opaqueBatches = 0;
    int skinnedBatches = 0;
    int transparentBatches = 0;
    int shadows = 0;
    int particles = 0;
    int skinnedVertices = 0;      // skinned on the CPU
    int gpuSkinnedBatches = 0;
    int gpuSkinnedInstances = 0;  // skinned in the vertex shader
};

struct RenderFrame {
    CameraView camera;
    LightData light;
    std::vector<DrawBatch> opaque;
    std::vector<SkinnedBatch> skinned;        // CPU-skinned (the fallback)
    std::vector<GpuSkinnedBatch> gpuSkinned;  // skinned in the vertex shader
    std::vector<DrawBatch> transparent;  // already in drawing order
    std::vector<InstanceData> shadows;   // unit quads placed on the ground, alpha in colour
    FrameStats stats;
};

}  // namespace engine
