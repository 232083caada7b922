#pragma once
// Triangle geometry on the CPU: positions, normals, uvs, colours, indices and, for skinned
// meshes, up to four bone weights per vertex with the bones' bind poses. The GL side uploads
// it and re-uploads when version() changes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/physics/Bounds.h"

namespace engine {

struct BoneWeight {
    glm::ivec4 boneIndex{0, 0, 0, 0};
    Vector4 weight{1, 0, 0, 0};
};

class Mesh {
public:
    explicit Mesh(std::string name = "Mesh");

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<BoneWeight>& boneWeights() const { return boneWeights_; }
    const std::vector<Matrix4x4>& bindposes() const { return bindposes_; }
    std::size_t vertexCount() const { return vertices_.size(); }

    // Setting positions recomputes the bounds. Per-vertex arrays other than positions are
    // either empty or as long as the positions; indices name existing vertices, three per
    // triangle. Anything else throws ArgumentException and leaves the mesh as it was.
    void SetVertices(std::vector<Vector3> v);
    void SetNormals(std::vector<Vector3> n);
    void SetUV(std::vector<Vector2> uv);
    void SetColors(std::vector<Color> c);
    void SetIndices(std::vector<std::uint32_t> indices);
    void SetBoneWeights(std::vector<BoneWeight> weights);
    void SetBindposes(std::vector<Matrix4x4> bindposes);

    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }
    bool isSkinned() const { return !boneWeights_.empty() && !bindposes_.empty(); }

    // Changes on every edit, so GPU copies know when they are stale.
    std::uint64_t version() const { return version_; }

private:
    template <typename T>
    void CheckLength(const std::vector<T>& a, const char* what) const;
    void Touch();

    std::string name_;
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<std::uint32_t> indices_;
    std::vector<BoneWeight> boneWeights_;
    std::vector<Matrix4x4> bindposes_;
    Bounds bounds_;
    std::uint64_t version_ = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
