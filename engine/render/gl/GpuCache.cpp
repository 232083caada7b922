/*
 * Uploads meshes and textures to GL on first use and hands back the cached objects while the CPU
 * side keeps the same version. A lookup stamps the entry with the current frame number, and
 * EndFrame advances that number and frees entries whose stamp has grown too old. For a mesh, the
 * attribute layout is recorded in its vertex array together with the buffers, so drawing later
 * needs only that array bound. Uploads, evictions and the destructor all issue GL calls, so the
 * owning context must be current for each of them.
 */
#include "engine/render/gl/GpuCache.h"

#include <cstddef>
#include <vector>

#include "engine/base/Log.h"

namespace engine::gl {

void SetVertexLayout() {
    const GLsizei stride = sizeof(GpuVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, color)));
}

// The offset lets one instance buffer serve several batches: a batch starting at instance 10
// passes 10 * 96 = 960 bytes. The buffer must already be bound to GL_ARRAY_BUFFER, because
// glVertexAttribPointer captures that binding.
void SetInstanceLayout(std::size_t offset) {
    // model (4 columns), colour, uv rectangle: 24 floats per instance.
    const GLsizei stride = 24 * sizeof(float);
    for (int i = 0; i < 6; ++i) {
        GLuint loc = GLuint(4 + i);
        glEnableVertexAttribArray(loc);
        // Attributes 4 to 7 take the model columns, 8 the colour and 9 the uv rectangle; for i = 4
        // the colour starts 64 bytes into the instance.
        glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset + i * 4 * sizeof(float)));
        // A divisor of 1 advances the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(loc, 1);
    }
}

// With its array disabled, an attribute reads the constant set by glVertexAttrib4f. The enable
// flags belong to the bound vertex array, while the constants belong to the context, so they also
// reach other vertex arrays that leave these locations disabled.
void SetConstantInstance() {
    for (GLuint loc = 4; loc < 10; ++loc) glDisableVertexAttribArray(loc);
    glVertexAttrib4f(4, 1, 0, 0, 0);
    glVertexAttrib4f(5, 0, 1, 0, 0);
    glVertexAttrib4f(6, 0, 0, 1, 0);
    glVertexAttrib4f(7, 0, 0, 0, 1);
    glVertexAttrib4f(8, 1, 1, 1, 1);
    // Offset (0, 0) and scale (1, 1) leave the mesh's own uv unchanged.
    glVertexAttrib4f(9, 0, 0, 1, 1);
}

namespace {
void Release(GpuMesh& m) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
    if (m.bonesVbo) glDeleteBuffers(1, &m.bonesVbo);
}

// Bone indices as floats beside their weights: 8 floats per vertex.
void UploadBones(const engine::Mesh& mesh, GpuMesh& gpu) {
    // The mesh's vertex array must be bound on entry, since attributes 10 and 11 are recorded into
    // it.
    if (!mesh.isSkinned()) return;
    if (!gpu.bonesVbo) glGenBuffers(1, &gpu.bonesVbo);
    const auto& weights = mesh.boneWeights();
    std::vector<float> data(weights.size() * 8);
    for (std::size_t i = 0; i < weights.size(); ++i) {
        for (int k = 0; k < 4; ++k) {
            data[i * 8 + std::size_t(k)] = float(weights[i].boneIndex[k]);
            data[i * 8 + 4 + std::size_t(k)] = weights[i].weight[k];
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, gpu.bonesVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(10);
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(11);
    glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
}
}  // namespace

GpuCache::~GpuCache() {
    for (auto& [k, e] : meshes_) Release(e.gpu);
    for (auto& [k, e] : textures_) glDeleteTextures(1, &e.id);
}

// The returned pointer survives later insertions, because unordered_map does not move its
// elements, but it dangles once EndFrame evicts the entry. instanceBuffer is recorded during an
// upload; a hit returns before it is looked at.
const GpuMesh* GpuCache::Mesh(const engine::Mesh& mesh, GLuint instanceBuffer) {
    MeshEntry& e = meshes_[&mesh];
    e.used = frame_;
    if (e.gpu.vao && e.version == mesh.version()) return &e.gpu;
    if (!e.gpu.vao) {
        glGenVertexArrays(1, &e.gpu.vao);
        glGenBuffers(1, &e.gpu.vbo);
        glGenBuffers(1, &e.gpu.ibo);
    }
    const auto& p = mesh.vertices();
    const auto& n = mesh.normals();
    const auto& uv = mesh.uv();
    const auto& c = mesh.colors();
    std::vector<GpuVertex> verts(p.size());
    for (std::size_t i = 0; i < p.size(); ++i) {
        // An empty array gets a default for all vertices. A non-empty one is indexed by position,
        // so it must hold at least as many elements as there are positions.
        Vector3 nn = n.empty() ? Vector3(0, 0, -1) : n[i];
        Vector2 tt = uv.empty() ? Vector2(0) : uv[i];
        Color cc = c.empty() ? Color(1) : c[i];
        verts[i] = GpuVertex{{p[i].x, p[i].y, p[i].z}, {nn.x, nn.y, nn.z}, {tt.x, tt.y}, {cc.r, cc.g, cc.b, cc.a}};
    }
    glBindVertexArray(e.gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(GpuVertex)), verts.data(), GL_STATIC_DRAW);
    SetVertexLayout();
    // The element buffer binding is stored in the vertex array, so this must happen while that
    // array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices().size() * sizeof(std::uint32_t)),
                 mesh.indices().data(), GL_STATIC_DRAW);
    UploadBones(mesh, e.gpu);
    // Rebinding GL_ARRAY_BUFFER does not disturb attributes already set; they keep the buffer that
    // was bound when they were pointed.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    SetInstanceLayout(0);
    glBindVertexArray(0);
    e.gpu.indexCount = GLsizei(mesh.indices().size());
    e.version = mesh.version();
    return &e.gpu;
}

// A hit returns the name without binding it, whereas an upload leaves it bound on the active
// texture unit, so callers bind the result themselves.
GLuint GpuCache::Texture(const Texture2D* texture) {
    if (!texture) texture = Texture2D::White().get();
    TextureEntry& e = textures_[texture];
    e.used = frame_;
    if (e.id && e.version == texture->version()) return e.id;
    if (!e.id) glGenTextures(1, &e.id);
    glBindTexture(GL_TEXTURE_2D, e.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture->pixels().data());
    bool point = texture->filterMode() == FilterMode::Point;
    bool mips = !point && texture->width() > 1 && texture->height() > 1;
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    // The mipmap filter is chosen only when mipmaps were generated, since a texture lacking the
    // levels its filter needs is incomplete and samples as black. A 1 x 1 texture therefore gets
    // plain GL_LINEAR.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    GLint wrap = texture->wrapMode() == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    e.version = texture->version();
    return e.id;
}

void GpuCache::EndFrame(int frames) {
    // Advancing first gives an entry used in the frame just ended an age of 1. With the default of
    // 600, an entry last used at frame 0 goes when frame_ reaches 601.
    ++frame_;
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (frame_ - it->second.used > frames) {
            Release(it->second.gpu);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.used > frames) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::gl
