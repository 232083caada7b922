#pragma once
// Collects the draws of one frame as renderers submit them: opaque meshes grouped into
// instance lists by mesh and material state, skinned meshes as bone palettes grouped by mesh
// and material state for the vertex shader (or, as the fallback, skinned on the CPU into one
// buffer per material state), transparent draws kept with their depth and sorted at the end.
#include <unordered_map>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {

class FrameBuilder {
public:
    FrameBuilder();

    void Begin(RenderFrame& frame);
    // Whether skinned meshes go to the GPU as bone palettes (what the GL renderer asks for)
    // or are skinned here (the default, and the reference the GPU path is compared with).
    void SetSkinningOnGpu(bool onGpu) { skinOnGpu_ = onGpu; }
    bool skinningOnGpu() const { return skinOnGpu_; }
    // Sorts the transparent draws back to front (by sortingOrder first) and merges
    // neighbours that can share a draw call.
    void End();

    const CameraView& camera() const { return frame_->camera; }
    // Camera right and up in world space, for billboards.
    Vector3 cameraRight() const { return camRight_; }
    Vector3 cameraUp() const { return camUp_; }
    const Mesh& quad() const { return *quad_; }
    const Material* MaterialOrDefault(const Material* m) const { return m ? m : defaultMaterial_.get(); }

    void AddMesh(const Mesh* mesh, const Material* material, const Texture2D* texture, const InstanceData& instance,
                 int sortingOrder = 0);
    void AddSkinned(const Mesh& mesh, const std::vector<Matrix4x4>& palette, const Material* material,
                    const Texture2D* texture, const Color& color);

private:
    struct Key {
        const void* mesh;
        std::uint64_t material;
        const void* texture;
        std::size_t bones = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Transparent {
        int order;
        float depth;
        const Mesh* mesh;
        const Material* material;
        const Texture2D* texture;
        InstanceData instance;
    };
    float DepthOf(const Vector3& worldPoint) const;
    void SkinOnCpu(const Mesh& mesh, const std::vector<Matrix4x4>& palette, const Material* material,
                   const Texture2D* texture, const Color& color);

    RenderFrame* frame_ = nullptr;
    std::unordered_map<Key, std::size_t, KeyHash> opaqueIndex_;
    std::unordered_map<Key, std::size_t, KeyHash> skinnedIndex_;
    std::unordered_map<Key, std::size_t, KeyHash> gpuSkinnedIndex_;
    std::size_t gpuSkinnedUsed_ = 0;  // batches of frame_->gpuSkinned in use this frame
    // The batches the latest segments went to: a tube's segments take turns among a few
    // materials, so most look-ups end here without hashing.
    static constexpr std::size_t RecentBatches = 4;
    Key recentKeys_[RecentBatches] = {};
    std::size_t recentIndices_[RecentBatches] = {};
    std::size_t recentCount_ = 0, recentNext_ = 0;
    bool skinOnGpu_ = false;
    std::vector<Transparent> transparent_;
    std::vector<SkinnedBatch> skinnedPool_;  // last frame's buffers, kept for their capacity
    std::vector<glm::mat3> normalMatrices_;
    std::vector<glm::mat3> linear_;
    std::vector<Vector3> translation_;
    Vector3 camRight_{1, 0, 0}, camUp_{0, 1, 0};
    MeshPtr quad_;
    MaterialPtr defaultMaterial_;
};

}  // namespace engine
