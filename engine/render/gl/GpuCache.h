#pragma once
// GPU copies of meshes and textures, keyed by the CPU object and re-uploaded when its
// version changes. Versions are unique across objects, so a new object at a freed address
// is never mistaken for the old one; entries unused for a while are released.
#include <cstdint>
#include <unordered_map>

#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GlHeaders.h"

namespace engine::gl {

// Interleaved vertex layout shared by meshes and CPU-skinned geometry.
struct GpuVertex {
    float position[3];
    float normal[3];
    float uv[2];
    float color[4];
};
static_assert(sizeof(GpuVertex) == 48);

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLuint bonesVbo = 0;  // bone indices and weights (attributes 10, 11) of a skinned mesh
    GLsizei indexCount = 0;
};

// Sets the per-vertex attributes 0..3 for the GpuVertex buffer bound to GL_ARRAY_BUFFER.
void SetVertexLayout();
// Points the per-instance attributes 4..9 at byteOffset in the bound instance buffer.
void SetInstanceLayout(std::size_t byteOffset);
// Turns the per-instance attributes off and gives them constant identity values.
void SetConstantInstance();

class GpuCache {
public:
    GpuCache() = default;
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    // instanceBuffer is bound into the mesh's vertex array for attributes 4..9; a skinned
    // mesh also gets its bone indices and weights as attributes 10 and 11.
    const GpuMesh* Mesh(const engine::Mesh& mesh, GLuint instanceBuffer);
    GLuint Texture(const Texture2D* texture);  // null gives white
    // Releases entries not used in the last `frames` frames.
    void EndFrame(int frames = 600);

private:
    struct MeshEntry {
        GpuMesh gpu;
        std::uint64_t version = 0;
        std::int64_t used = 0;
    };
    struct TextureEntry {
        GLuint id = 0;
        std::uint64_t version = 0;
        std::int64_t used = 0;
    };
    std::unordered_map<const void*, MeshEntry> meshes_;
    std::unordered_map<const void*, TextureEntry> textures_;
    std::int64_t frame_ = 0;
};

}  // namespace engine::gl
