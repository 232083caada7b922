#pragma once
// Draws a RenderWorld with OpenGL ES 3.0 (WebGL2 alike) into the framebuffer bound when
// Render is called: lit instanced meshes, tubes skinned in the vertex shader (one instanced
// draw per mesh and material state, bone palettes in a float texture; CPU skinning is the
// switchable fallback), blob shadows, transparent draws back to front, particles; then the
// host may draw the 2D overlay with canvas().
//
// Per frame:  renderer.Resize(w, h);  renderer.Render(world, camera);
//             canvas.Begin(w, h); ...; canvas.End();  Screenshot(path) if wanted.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/gl/Canvas2D.h"
#include "engine/render/gl/GpuCache.h"
#include "engine/render/gl/RenderTarget.h"
#include "engine/render/gl/ShaderProgram.h"

namespace engine {
class Camera;
}

namespace engine::gl {

struct GlStats {
    int drawCalls = 0;
    int instances = 0;
    int triangles = 0;
};

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // When the renderer asks the driver how its start went (its version, whether the shaders
    // compiled): at once, or when the first frame needs to know. Each question makes a
    // browser wait for its GPU process, so a page asks late and builds its scene while the
    // shaders compile.
    enum class DriverChecks { Now, AtFirstDraw };
    // Needs a current GLES3 context. False, with the reason logged, when it cannot draw. With
    // AtFirstDraw a shader that does not compile is logged at the first frame, which then
    // draws without it.
    bool Init(DriverChecks checks = DriverChecks::Now);
    bool ready() const { return ready_; }
    // The drawable size in pixels (not window points).
    void Resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    // Prepares world for the camera at this size and draws it (clears colour and depth).
    void Render(RenderWorld& world, const Camera& camera);
    void Render(RenderWorld& world, const CameraView& view);
    // Draws camera's view into target at the target's size, then gives back the framebuffer
    // and size the renderer had. lastFrame() and stats() describe this picture afterwards.
    void RenderTo(RenderTarget& target, RenderWorld& world, const Camera& camera);
    // Draws an already prepared frame.
    void Draw(const RenderFrame& frame);
    // Skinning in the vertex shader (the default) or on the CPU (the reference).
    void SetSkinningOnGpu(bool onGpu) { skinOnGpu_ = onGpu; }
    bool skinningOnGpu() const { return skinOnGpu_; }

    const RenderFrame& lastFrame() const { return frame_; }
    const GlStats& stats() const { return stats_; }
    Canvas2D& canvas() { return *canvas_; }
    GpuCache& cache() { return cache_; }

private:
    void DrawBatches(const std::vector<DrawBatch>& batches, std::size_t& instanceOffset);
    // One instanced draw of `count` instances starting at `offset` in the instance buffer.
    void DrawInstances(const GpuMesh& gpu, std::size_t offset, std::size_t count);
    void DrawSkinned(const SkinnedBatch& batch);
    void UploadBones(const RenderFrame& frame);
    void DrawGpuSkinned(const RenderFrame& frame, bool transparent, std::size_t instanceOffset);
    void SetFrameUniforms(ShaderProgram& program, const RenderFrame& frame);
    void DrawShadows(const RenderFrame& frame, std::size_t instanceOffset);
    void UseMaterial(const Material& material, const Texture2D* texture, ShaderProgram& program);
    void SetBlend(BlendMode mode);
    void UploadInstances(const RenderFrame& frame);

    bool ready_ = false;
    // False until the shaders have been asked about (see DriverChecks).
    bool driverChecked_ = false;
    // The driver's version, logged; false without a current context.
    bool LogDriverVersion();
    bool ShadersCompiled();
    int width_ = 1, height_ = 1;
    bool destinationAlpha_ = true;
    std::unordered_map<GLint, bool> alphaByFramebuffer_;  // framebuffer name -> has alpha
    GLenum frontFace_ = GL_CCW;
    ShaderProgram mesh_, skinned_, blob_, composite_;
    bool skinOnGpu_ = true;
    GLuint boneTexture_ = 0;
    int boneTextureRows_ = 0;
    std::vector<float> boneTexels_;
    std::vector<int> firstBone_;  // per gpuSkinned batch, its first bone in the texture
    GpuCache cache_;
    GLuint instanceBuffer_ = 0;
    GLuint skinnedVao_ = 0, skinnedVbo_ = 0, skinnedIbo_ = 0, emptyVao_ = 0;
    std::vector<InstanceData> instances_;
    std::vector<GpuVertex> skinnedScratch_;
    TexturePtr particleTexture_;
    RenderFrame frame_;
    GlStats stats_;
    std::unique_ptr<Canvas2D> canvas_;
    Color shadowTint_{0.25f, 0.22f, 0.35f, 1};
};

}  // namespace engine::gl
