/*
 * Turns a RenderWorld into a picture in the bound framebuffer. Init comes first; Render then has
 * the world fill frame_ and passes it to Draw, which uploads instances and bones once and runs the
 * opaque, shadow and transparent passes in that order. The passes share one instance buffer and
 * find their parts of it by offset, so the upload order is part of the contract between them. They
 * also share the target's alpha: it starts at 0, carries shadow strength if the framebuffer has
 * alpha bits, and is set to 1 before anything transparent is drawn.
 */
#include "engine/render/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/gl/Shaders.h"

namespace engine::gl {

namespace {
// A soft round dot for particles that bring no texture.
TexturePtr MakeParticleTexture() {
    const int n = 64;
    auto t = std::make_shared<Texture2D>(n, n, Color(1, 1, 1, 0));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Pixel centres mapped to -1..1: x = 0 gives 0.5 / 64 * 2 - 1, about -0.98, so the dot
            // is symmetric about the middle of the texture.
            float dx = (float(x) + 0.5f) / n * 2 - 1, dy = (float(y) + 0.5f) / n * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            // Solid out to a distance of about 0.55, then fading to 0 at 1; the corners lie beyond
            // 1 and are clamped. At d = 0.8, a is 0.44 and the smoothed alpha below is about 0.41.
            float a = std::clamp((1.0f - d) * 2.2f, 0.0f, 1.0f);
            t->SetPixel(x, y, Color(1, 1, 1, a * a * (3 - 2 * a)));
        }
    t->SetName("Default-Particle");
    return t;
}
}  // namespace

GlRenderer::GlRenderer() = default;

// Once ready_ is set, the GL context must still be current here and while the members are
// destroyed, because canvas_ deletes its own buffers after this body.
GlRenderer::~GlRenderer() {
    if (!ready_) return;
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &skinnedVbo_);
    glDeleteBuffers(1, &skinnedIbo_);
    glDeleteVertexArrays(1, &skinnedVao_);
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteTextures(1, &boneTexture_);
}

bool GlRenderer::LogDriverVersion() {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version) {
        LogError("GlRenderer: no current GL context");
        return false;
    }
    Log("GlRenderer: ", version);
    return true;
}

// Reads canvas_, so Init must have created it. The flag is set before the answers are known:
// Render asks only once, even if a program failed.
bool GlRenderer::ShadersCompiled() {
    driverChecked_ = true;
    bool compiled = true;
    // Ready() stands before the && so that it still runs after an earlier program has failed.
    for (ShaderProgram* program : {&mesh_, &skinned_, &blob_, &composite_, &canvas_->program()})
        compiled = program->Ready() && compiled;  // every failure logged, not just the first
    return compiled;
}

// Calling it again once ready does nothing and returns true. The canvas is created before the
// check at the end, because its program is among those asked about.
bool GlRenderer::Init(DriverChecks checks) {
    if (ready_) return true;
    // Without a context there is nothing to ask; GL calls would go nowhere (or crash).
    if (checks == DriverChecks::Now && !LogDriverVersion()) return false;
    // All programs are started before any is asked about, so they compile side by side.
    mesh_.Start("Mesh", shaders::MeshVertex, shaders::MeshFragment);
    skinned_.Start("SkinnedMesh", shaders::SkinnedMeshVertex, shaders::MeshFragment);
    blob_.Start("BlobShadow", shaders::BlobVertex, shaders::BlobFragment);
    composite_.Start("ShadowComposite", shaders::CompositeVertex, shaders::CompositeFragment);
    glGenBuffers(1, &instanceBuffer_);
    glGenBuffers(1, &skinnedVbo_);
    glGenBuffers(1, &skinnedIbo_);
    glGenVertexArrays(1, &skinnedVao_);
    glGenVertexArrays(1, &emptyVao_);
    glGenTextures(1, &boneTexture_);
    // 32-bit float textures cannot be filtered linearly in plain ES 3.0, and the default minifying
    // filter expects mipmaps, so nearest filtering is required for the bones to be readable.
    glBindTexture(GL_TEXTURE_2D, boneTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The vertex array stores the attribute layout and the index buffer binding. DrawSkinned
    // relies on both and only refills the buffers.
    glBindVertexArray(skinnedVao_);
    glBindBuffer(GL_ARRAY_BUFFER, skinnedVbo_);
    SetVertexLayout();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skinnedIbo_);
    glBindVertexArray(0);
    particleTexture_ = MakeParticleTexture();
    canvas_ = std::make_unique<Canvas2D>(cache_);
    canvas_->Init();
    if (checks == DriverChecks::Now) {
        if (!ShadersCompiled()) return false;
    } else {
        // Sends the work to the driver now: a browser otherwise holds it until the next
        // question, and the shaders would not compile while the scene is built.
        glFlush();
    }
    ready_ = true;
    return true;
}

void GlRenderer::Resize(int width, int height) {
    // A minimised window may report 0 x 0; at least 1 keeps the aspect ratio in Render from
    // dividing by zero.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

void GlRenderer::Render(RenderWorld& world, const Camera& camera) {
    Render(world, RenderWorld::ViewOf(camera, float(width_) / float(height_)));
}

// With AtFirstDraw, the questions put off by Init are asked here, and the frame goes on whatever
// the answers are. The skinning choice has to reach the world before Prepare fills frame_. The
// shadow tint is stored here too, so a direct call to Draw uses the tint of the last Render.
void GlRenderer::Render(RenderWorld& world, const CameraView& view) {
    if (!driverChecked_) {
        LogDriverVersion();
        ShadersCompiled();
    }
    world.SetSkinningOnGpu(skinOnGpu_);
    world.Prepare(view, frame_);
    shadowTint_ = world.settings().shadowColor;
    Draw(frame_);
}

void GlRenderer::RenderTo(RenderTarget& target, RenderWorld& world, const Camera& camera) {
    if (!ready_ || !target.ready()) return;
    // Binding GL_FRAMEBUFFER replaces both the draw and the read binding, and the host may have
    // had two different ones, so each is saved and restored by itself.
    GLint previousDraw = 0, previousRead = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousDraw);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previousRead);
    const int width = width_, height = height_;
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
    Resize(target.width(), target.height());
    Render(world, camera);
    target.Resolve();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(previousDraw));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(previousRead));
    Resize(width, height);
    // Draw set the viewport to the target's size, and Resize only stores numbers.
    glViewport(0, 0, width_, height_);
}

// Packs all instances into one buffer in a fixed order: opaque, transparent, shadows, GPU skinned.
// With 10, 4 and 3 of the first three, transparent starts at 10, shadows at 14 and skinned at 17.
// Draw works out its offsets from the same order, so change both together.
void GlRenderer::UploadInstances(const RenderFrame& frame) {
    instances_.clear();
    for (const DrawBatch& b : frame.opaque) instances_.insert(instances_.end(), b.instances.begin(), b.instances.end());
    for (const DrawBatch& b : frame.transparent)
        instances_.insert(instances_.end(), b.instances.begin(), b.instances.end());
    instances_.insert(instances_.end(), frame.shadows.begin(), frame.shadows.end());
    // Skinned instances take only their colour from here; their shape comes from the bones.
    for (const GpuSkinnedBatch& b : frame.gpuSkinned)
        for (const Color& c : b.colors) instances_.push_back(InstanceData{Matrix4x4(1.0f), c, Vector4(0, 0, 1, 1)});
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // An empty frame still gets storage for one instance, with its contents left undefined.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(std::max<std::size_t>(instances_.size(), 1) * sizeof(InstanceData)),
                 instances_.empty() ? nullptr : instances_.data(), GL_STREAM_DRAW);
}

void GlRenderer::Draw(const RenderFrame& frame) {
    // Reset before the ready_ test, so a call that draws nothing reports zeros.
    stats_ = GlStats{};
    if (!ready_) return;
    // A 4 x 4 matrix, a colour and a Vector4 are 16 + 4 + 4 floats, or 96 bytes. Instance offsets
    // are multiplied by this size to get byte positions.
    static_assert(sizeof(InstanceData) == 24 * sizeof(float));

    // Whether the camera mirrors handedness decides which winding faces it.
    float det = glm::determinant(glm::mat3(frame.camera.view));
    // A plain rotation has determinant 1; mirroring one axis makes it -1 and turns
    // counter-clockwise triangles clockwise on screen. Without the switch, culling would remove
    // the front faces.
    frontFace_ = det < 0 ? GL_CW : GL_CCW;
    // Asking for the alpha bits waits for the GPU in a browser (up to 200 ms seen): ask once
    // per framebuffer. The binding itself is known without waiting. Our framebuffers keep
    // their format for their life, so a recreated one with the same name has the same bits.
    GLint framebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    auto known = alphaByFramebuffer_.find(framebuffer);
    if (known == alphaByFramebuffer_.end()) {
        GLint alphaBits = 0;
        glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
        known = alphaByFramebuffer_.emplace(framebuffer, alphaBits > 0).first;
    }
    destinationAlpha_ = known->second;

    glViewport(0, 0, width_, height_);
    // glClear obeys the scissor and the write masks, so they are reset first, whatever was drawn
    // before.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    const Color& clear = frame.camera.clearColor;
    // The camera's own clear alpha is ignored: alpha must start at 0, meaning no shadow.
    glClearColor(clear.r, clear.g, clear.b, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    UploadInstances(frame);
    UploadBones(frame);
    SetFrameUniforms(skinned_, frame);
    // Unit 1 is where UploadBones and DrawGpuSkinned bind the bone texture; unit 0 holds the
    // material's texture.
    skinned_.Set("uBones", 1);
    SetFrameUniforms(mesh_, frame);
    glActiveTexture(GL_TEXTURE0);

    // Opaque pass; alpha stays 0 so the shadow pass can use it.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(frontFace_);
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    std::size_t offset = 0;
    DrawBatches(frame.opaque, offset);
    std::size_t transparentOffset = offset;
    for (const DrawBatch& b : frame.transparent) offset += b.instances.size();
    const std::size_t skinnedOffset = offset + frame.shadows.size();
    DrawGpuSkinned(frame, false, skinnedOffset);
    for (const SkinnedBatch& b : frame.skinned)
        if (!b.material->isTransparent()) DrawSkinned(b);

    // Shadows need the depth of the opaque pass to test against and its colour to darken. What is
    // transparent comes later and is not darkened.
    DrawShadows(frame, offset);
    // Opaque alpha again for the page compositor and whatever reads the image.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    // Transparent pass, back to front, depth tested but not written; alpha kept at 1.
    mesh_.Use();
    // The shadow pass may have left the depth test off.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    DrawGpuSkinned(frame, true, skinnedOffset);
    for (const SkinnedBatch& b : frame.skinned)
        if (b.material->isTransparent()) DrawSkinned(b);
    DrawBatches(frame.transparent, transparentOffset);

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    cache_.EndFrame();
}

void GlRenderer::SetBlend(BlendMode mode) {
    if (mode == BlendMode::Additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
}

// Uniforms belong to a program and keep their values, so once per frame for each program is
// enough. Use() comes first because uniforms are written to the program in use.
void GlRenderer::SetFrameUniforms(ShaderProgram& program, const RenderFrame& frame) {
    program.Use();
    program.Set("uViewProjection", frame.camera.viewProjection());
    program.Set("uCameraPos", frame.camera.position);
    program.Set("uLightDir", math::Normalized(frame.light.direction));
    program.Set("uLightColor", Vector3(frame.light.color) * frame.light.intensity);
    program.Set("uSky", Vector3(frame.light.ambientSky));
    program.Set("uGround", Vector3(frame.light.ambientGround));
    // Ambient comes from above and from the camera's side of the play field.
    program.Set("uHemisphereAxis", math::Normalized(Vector3(0, 0.7f, -0.7f)));
    program.Set("uTexture", 0);
}

// Shader names are matched by prefix: rfind(..., 0) == 0 means "starts with". The texture is bound
// to the active unit, so callers must have GL_TEXTURE0 active. On return, program is in use, ready
// for further uniforms. Blending is set only for transparent materials, as the opaque pass runs
// with it disabled.
void GlRenderer::UseMaterial(const Material& m, const Texture2D* texture, ShaderProgram& program) {
    const std::string& shader = m.shaderName();
    bool particle = shader.rfind("Particle", 0) == 0;
    if (!texture && particle) texture = particleTexture_.get();
    glBindTexture(GL_TEXTURE_2D, cache_.Texture(texture));
    bool lit = shader.rfind("Lit", 0) == 0;
    program.Use();
    program.Set("uLit", lit ? 1 : 0);
    program.Set("uGloss", m.GetFloat("_Glossiness"));
    program.Set("uRim", m.GetFloat("_Rim"));
    if (m.isTransparent()) SetBlend(m.blendMode());
}

void GlRenderer::UploadBones(const RenderFrame& frame) {
    // Each bone as the top three rows of its matrix: three RGBA texels.
    boneTexels_.clear();
    // Gets one entry per batch, even for one without bones, so that DrawGpuSkinned can use the
    // batch index.
    firstBone_.clear();
    int bones = 0;
    for (const GpuSkinnedBatch& b : frame.gpuSkinned) {
        firstBone_.push_back(bones);
        for (const Matrix4x4& m : b.bones) {
            // glm matrices are indexed column first, so m[col][row] walks along a row. The dropped
            // fourth row is 0, 0, 0, 1 for an affine matrix.
            for (int row = 0; row < 3; ++row)
                for (int col = 0; col < 4; ++col) boneTexels_.push_back(m[col][row]);
        }
        bones += int(b.bones.size());
    }
    if (bones == 0) return;
    const int texels = bones * 3;
    // Rounds up to whole rows: if a row held 1024 texels, 400 bones would be 1200 texels and take
    // 2 rows. The padding below fills the last row, because the upload reads complete rows.
    const int rows = (texels + shaders::BoneTexelsPerRow - 1) / shaders::BoneTexelsPerRow;
    boneTexels_.resize(std::size_t(rows) * shaders::BoneTexelsPerRow * 4, 0.0f);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, boneTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The texture only grows. A smaller frame overwrites the first rows, and the old data below
    // them is not addressed by this frame's firstBone_ values.
    if (rows > boneTextureRows_) {
        boneTextureRows_ = rows;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, shaders::BoneTexelsPerRow, rows, 0, GL_RGBA, GL_FLOAT,
                     boneTexels_.data());
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, shaders::BoneTexelsPerRow, rows, GL_RGBA, GL_FLOAT, boneTexels_.data());
    }
    glActiveTexture(GL_TEXTURE0);
}

// Runs once for opaque and once for transparent materials, over the same list. The offset moves
// past skipped batches too, since UploadInstances wrote the instances of every batch;
// instanceCount() must therefore equal the number of colours in the batch.
void GlRenderer::DrawGpuSkinned(const RenderFrame& frame, bool transparent, std::size_t offset) {
    for (std::size_t i = 0; i < frame.gpuSkinned.size(); ++i) {
        const GpuSkinnedBatch& b = frame.gpuSkinned[i];
        const std::size_t count = b.instanceCount();
        if (b.material->isTransparent() == transparent && count > 0 && b.mesh) {
            const GpuMesh* gpu = cache_.Mesh(*b.mesh, instanceBuffer_);
            UseMaterial(*b.material, b.texture, skinned_);
            // UseMaterial has put skinned_ in use, so these per-batch uniforms must follow it.
            skinned_.Set("uFirstBone", firstBone_[i]);
            skinned_.Set("uBonesPerInstance", b.bonesPerInstance);
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, boneTexture_);
            // Unit 0 is made active again for the next UseMaterial.
            glActiveTexture(GL_TEXTURE0);
            DrawInstances(*gpu, offset, count);
        }
        offset += count;
    }
}

// ES 3.0 has no draw call that takes a first instance, so the instance attributes are pointed at a
// byte offset instead: offset 10 starts at 10 * 96 = 960. The pointers are stored in the bound
// vertex array, which is why the mesh's array is bound first.
void GlRenderer::DrawInstances(const GpuMesh& gpu, std::size_t offset, std::size_t count) {
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    SetInstanceLayout(offset * sizeof(InstanceData));
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(count));
    ++stats_.drawCalls;
    stats_.instances += int(count);
    // 5 instances of a mesh with 36 indices count as 5 * 36 / 3 = 60 triangles.
    stats_.triangles += int(count) * gpu.indexCount / 3;
}

void GlRenderer::DrawBatches(const std::vector<DrawBatch>& batches, std::size_t& offset) {
    for (const DrawBatch& b : batches) {
        std::size_t count = b.instances.size();
        if (count == 0 || !b.mesh) continue;
        const GpuMesh* gpu = cache_.Mesh(*b.mesh, instanceBuffer_);
        UseMaterial(*b.material, b.texture, mesh_);
        DrawInstances(*gpu, offset, count);
        offset += count;
    }
}

// Draws one mesh already skinned on the CPU. The vertices are copied into the GpuVertex layout and
// replace the buffer's contents on each call, so batches can share the same buffers.
void GlRenderer::DrawSkinned(const SkinnedBatch& b) {
    if (b.indices.empty()) return;
    skinnedScratch_.resize(b.vertices.size());
    for (std::size_t i = 0; i < b.vertices.size(); ++i) {
        const SkinnedVertex& v = b.vertices[i];
        skinnedScratch_[i] = GpuVertex{{v.position.x, v.position.y, v.position.z},
                                       {v.normal.x, v.normal.y, v.normal.z},
                                       {v.uv.x, v.uv.y},
                                       {v.color.r, v.color.g, v.color.b, v.color.a}};
    }
    UseMaterial(*b.material, b.texture, mesh_);
    glBindVertexArray(skinnedVao_);
    glBindBuffer(GL_ARRAY_BUFFER, skinnedVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(skinnedScratch_.size() * sizeof(GpuVertex)), skinnedScratch_.data(),
                 GL_STREAM_DRAW);
    // No bind is needed here: skinnedVao_ brought skinnedIbo_ with it.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(b.indices.size() * sizeof(std::uint32_t)), b.indices.data(),
                 GL_STREAM_DRAW);
    SetConstantInstance();
    glDrawElements(GL_TRIANGLES, GLsizei(b.indices.size()), GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    ++stats_.instances;
    stats_.triangles += int(b.indices.size() / 3);
}

void GlRenderer::DrawShadows(const RenderFrame& frame, std::size_t offset) {
    if (frame.shadows.empty()) return;
    // Built on first use and shared by all renderers: a unit square about the origin, placed by
    // each shadow's instance matrix.
    static const MeshPtr quad = [] {
        auto q = std::make_shared<engine::Mesh>("ShadowQuad");
        q->SetVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}});
        q->SetIndices({0, 1, 2, 0, 2, 3});
        return q;
    }();
    const GpuMesh* gpu = cache_.Mesh(*quad, instanceBuffer_);
    blob_.Use();
    blob_.Set("uViewProjection", frame.camera.viewProjection());
    blob_.Set("uTint", shadowTint_);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls the blobs slightly towards the viewer, so that they do not flicker against the surface
    // they lie on.
    glPolygonOffset(-1.0f, -4.0f);
    if (destinationAlpha_) {
        // Blobs into alpha, the strongest wins, then one pass tints the colour by it.
        blob_.Set("uIntoAlpha", 1);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
        // GL_MAX ignores the blend factors. Overlapping blobs of 0.4 and 0.6 leave 0.6, where
        // ordinary blending would build up to 0.76.
        glBlendEquation(GL_MAX);
        glBlendFunc(GL_ONE, GL_ONE);
    } else {
        blob_.Set("uIntoAlpha", 0);
        // Without alpha bits each blob tints the colour directly, so overlaps do get darker: two
        // of 0.5 leave a quarter of the ground's colour.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    glBindVertexArray(gpu->vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    SetInstanceLayout(offset * sizeof(InstanceData));
    glDrawElementsInstanced(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(frame.shadows.size()));
    ++stats_.drawCalls;
    glDisable(GL_POLYGON_OFFSET_FILL);
    // SetBlend sets no equation, so GL_MAX must not remain for the transparent pass.
    glBlendEquation(GL_FUNC_ADD);
    if (destinationAlpha_) {
        composite_.Use();
        composite_.Set("uTint", shadowTint_);
        glDisable(GL_DEPTH_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
        // The pass is weighted by the stored alpha: where it is 0 the picture stays unchanged, at
        // 0.6 it keeps 0.4 of its colour. Alpha itself is masked off while it is being read.
        glBlendFunc(GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA);
        // Three vertices with no buffers behind them; the empty vertex array keeps the attributes
        // of the shadow quad out of this draw.
        glBindVertexArray(emptyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats_.drawCalls;
    }
}

}  // namespace engine::gl
