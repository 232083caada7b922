#include "engine/render/FrameBuilder.h"

#include <algorithm>

#include "engine/render/MeshFactory.h"

namespace engine {

// Folds in every field that operator== compares. The shifts make the result depend on order, so
// the same value in a different field hashes differently.
std::size_t FrameBuilder::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>{}(k.mesh);
    h ^= std::hash<std::uint64_t>{}(k.material) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h ^= std::hash<const void*>{}(k.texture) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h ^= k.bones + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

// Batches may hold a raw pointer to the default material, so this builder has to outlive their
// use.
FrameBuilder::FrameBuilder() : quad_(MeshFactory::Quad()), defaultMaterial_(std::make_shared<Material>("Lit")) {
    defaultMaterial_->SetName("Default-Material");
}

void FrameBuilder::Begin(RenderFrame& frame) {
    frame_ = &frame;
    frame.opaque.clear();
    for (SkinnedBatch& b : frame.skinned) {
        b.vertices.clear();
        b.indices.clear();
        skinnedPool_.push_back(std::move(b));
    }
    frame.skinned.clear();
    for (GpuSkinnedBatch& b : frame.gpuSkinned) {  // keep the buffers' capacity
        b.bones.clear();
        b.colors.clear();
    }
    gpuSkinnedIndex_.clear();
    gpuSkinnedUsed_ = 0;
    recentCount_ = recentNext_ = 0;
    frame.transparent.clear();
    frame.shadows.clear();
    frame.stats = FrameStats{};
    opaqueIndex_.clear();
    skinnedIndex_.clear();
    transparent_.clear();
    glm::mat3 toWorld = glm::transpose(glm::mat3(frame.camera.view));  // rotation part inverted
    camRight_ = math::Normalized(toWorld[0]);
    camUp_ = math::Normalized(toWorld[1]);
}

// The camera looks down negative z in view space, so the sign is flipped to make depth grow with
// distance: z = -5 gives depth 5.
float FrameBuilder::DepthOf(const Vector3& p) const { return -(frame_->camera.view * Vector4(p, 1.0f)).z; }

void FrameBuilder::AddMesh(const Mesh* mesh, const Material* material, const Texture2D* texture,
                           const InstanceData& instance, int sortingOrder) {
    if (!mesh || mesh->indices().empty()) return;
    material = MaterialOrDefault(material);
    if (material->isTransparent()) {
        Vector3 centre = Vector3(instance.model * Vector4(mesh->bounds().center(), 1.0f));
        transparent_.push_back({sortingOrder, DepthOf(centre), mesh, material, texture, instance});
        return;
    }
    // The batch keeps the first material submitted under this key. Colour is not part of batchKey,
    // so differently tinted materials meet here and the tint has to come from the instance.
    Key key{mesh, material->batchKey(), texture};
    auto [it, fresh] = opaqueIndex_.try_emplace(key, frame_->opaque.size());
    if (fresh) frame_->opaque.push_back(DrawBatch{mesh, material, texture, {}});
    frame_->opaque[it->second].instances.push_back(instance);
}

void FrameBuilder::AddSkinned(const Mesh& mesh, const std::vector<Matrix4x4>& palette, const Material* material,
                              const Texture2D* texture, const Color& color) {
    material = MaterialOrDefault(material);
    if (!skinOnGpu_ || palette.empty() || mesh.indices().empty()) {
        SkinOnCpu(mesh, palette, material, texture, color);
        return;
    }
    // The palette and the colour are all that differ between the segments of a tube.
    Key key{&mesh, material->batchKey(), texture, palette.size()};
    std::size_t index = gpuSkinnedUsed_;
    bool recent = false;
    for (std::size_t i = 0; i < recentCount_ && !recent; ++i)
        if (recentKeys_[i] == key) {
            index = recentIndices_[i];
            recent = true;
        }
    bool fresh = false;
    if (!recent) {
        auto [it, added] = gpuSkinnedIndex_.try_emplace(key, gpuSkinnedUsed_);
        index = it->second;
        fresh = added;
        recentKeys_[recentNext_] = key;
        recentIndices_[recentNext_] = index;
        recentNext_ = (recentNext_ + 1) % RecentBatches;
        recentCount_ = std::min(recentCount_ + 1, RecentBatches);
    }
    if (fresh) {
        if (gpuSkinnedUsed_ == frame_->gpuSkinned.size()) frame_->gpuSkinned.emplace_back();
        GpuSkinnedBatch& b = frame_->gpuSkinned[gpuSkinnedUsed_++];
        b.mesh = &mesh;
        b.material = material;
        b.texture = texture;
        b.bonesPerInstance = int(palette.size());
    }
    GpuSkinnedBatch& batch = frame_->gpuSkinned[index];
    batch.bones.insert(batch.bones.end(), palette.begin(), palette.end());
    batch.colors.push_back(color);
}

void FrameBuilder::SkinOnCpu(const Mesh& mesh, const std::vector<Matrix4x4>& palette, const Material* material,
                             const Texture2D* texture, const Color& color) {
    // The null mesh lets different meshes with the same material state and texture share one
    // buffer.
    Key key{nullptr, material->batchKey(), texture};
    auto [it, fresh] = skinnedIndex_.try_emplace(key, frame_->skinned.size());
    if (fresh) {
        if (skinnedPool_.empty()) {
            frame_->skinned.push_back(SkinnedBatch{});
        } else {
            frame_->skinned.push_back(std::move(skinnedPool_.back()));
            skinnedPool_.pop_back();
        }
        frame_->skinned.back().material = material;
        frame_->skinned.back().texture = texture;
    }
    SkinnedBatch& batch = frame_->skinned[it->second];

    // Split each bone matrix once so the per-vertex loop is plain 3x3 work.
    normalMatrices_.resize(palette.size());
    linear_.resize(palette.size());
    translation_.resize(palette.size());
    for (std::size_t i = 0; i < palette.size(); ++i) {
        linear_[i] = glm::mat3(palette[i]);
        translation_[i] = Vector3(palette[i][3]);
        // The inverse transpose keeps normals perpendicular to the surface under non-uniform
        // scale.
        normalMatrices_[i] = glm::transpose(glm::inverse(linear_[i]));
    }

    const auto& pos = mesh.vertices();
    const auto& nrm = mesh.normals();
    const auto& uv = mesh.uv();
    const auto& col = mesh.colors();
    const auto& weights = mesh.boneWeights();
    const int bones = int(palette.size());
    // Mesh indices count from 0, so they are shifted by the vertices already in the batch: after a
    // mesh of 100 vertices, index 2 becomes 102.
    auto base = std::uint32_t(batch.vertices.size());
    batch.vertices.resize(base + pos.size());
    SkinnedVertex* out = batch.vertices.data() + base;
    for (std::size_t v = 0; v < pos.size(); ++v) {
        const BoneWeight& w = weights[v];
        const Vector3& p = pos[v];
        Vector3 n = nrm.empty() ? Vector3(0, 0, -1) : nrm[v];
        Vector3 sp(0), sn(0);
        for (int k = 0; k < 4; ++k) {
            float wk = w.weight[k];
            int b = w.boneIndex[k];
            // Mesh rejects negative bone indices but does not know the palette's size, so the
            // upper bound is checked here.
            if (wk == 0.0f || b >= bones) continue;
            sp += wk * (linear_[b] * p + translation_[b]);
            sn += wk * (normalMatrices_[b] * n);
        }
        out[v].position = sp;
        out[v].normal = math::Normalized(sn);
        out[v].uv = uv.empty() ? Vector2(0) : uv[v];
        out[v].color = col.empty() ? color : color * col[v];
    }
    const auto& idx = mesh.indices();
    std::size_t first = batch.indices.size();
    batch.indices.resize(first + idx.size());
    for (std::size_t i = 0; i < idx.size(); ++i) batch.indices[first + i] = base + idx[i];
    frame_->stats.skinnedVertices += int(pos.size());
}

// The stable sort keeps submission order for draws with equal order and depth, so they don't swap
// from frame to frame. Only neighbours are merged, since joining draws across another one would
// break the back-to-front order: A, B, A stays three batches.
void FrameBuilder::End() {
    std::stable_sort(transparent_.begin(), transparent_.end(), [](const Transparent& a, const Transparent& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.depth > b.depth;
    });
    for (const Transparent& t : transparent_) {
        auto& list = frame_->transparent;
        if (!list.empty() && list.back().mesh == t.mesh && list.back().texture == t.texture &&
            list.back().material->batchKey() == t.material->batchKey()) {
            list.back().instances.push_back(t.instance);
        } else {
            list.push_back(DrawBatch{t.mesh, t.material, t.texture, {t.instance}});
        }
    }
    frame_->stats.opaqueBatches = int(frame_->opaque.size());
    // Drops slots left from a busier frame. This must come before the counts below, or stale
    // batches would be included.
    frame_->gpuSkinned.resize(gpuSkinnedUsed_);
    frame_->stats.skinnedBatches = int(frame_->skinned.size());
    frame_->stats.gpuSkinnedBatches = int(frame_->gpuSkinned.size());
    for (const GpuSkinnedBatch& b : frame_->gpuSkinned) frame_->stats.gpuSkinnedInstances += int(b.instanceCount());
    frame_->stats.transparentBatches = int(frame_->transparent.size());
    frame_->stats.shadows = int(frame_->shadows.size());
}

}  // namespace engine
