/*
 * Stores vertex data, triangles and bounds, and takes a new version on each change so caches can
 * notice it. Vertices go in first, because the other per-vertex arrays and the indices are checked
 * against their count. The checks run before anything is assigned, so a setter that throws leaves
 * the mesh as it was.
 */
#include "engine/render/Mesh.h"

#include <atomic>

#include "engine/base/Exceptions.h"

namespace engine {

namespace {
// Versions are unique across meshes, so a cache keyed by address cannot mistake a new mesh
// at a reused address for the old one.
std::uint64_t NextVersion() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}
}  // namespace

Mesh::Mesh(std::string name) : name_(std::move(name)), version_(NextVersion()) {}

void Mesh::Touch() { version_ = NextVersion(); }

template <typename T>
void Mesh::CheckLength(const std::vector<T>& a, const char* what) const {
    // An empty array passes and removes that attribute.
    if (!a.empty() && a.size() != vertices_.size())
        throw ArgumentException(std::string("Mesh '") + name_ + "': " + what + " has " + std::to_string(a.size()) +
                                    " entries for " + std::to_string(vertices_.size()) + " vertices",
                                what);
}

void Mesh::SetVertices(std::vector<Vector3> v) {
    // A new vertex count drops per-vertex data that no longer fits, as engines do.
    if (v.size() != vertices_.size()) {
        // With an unchanged count everything is kept, so normals still describe the old shape
        // until they are set or recalculated.
        normals_.clear();
        uv_.clear();
        colors_.clear();
        boneWeights_.clear();
        indices_.clear();
    }
    vertices_ = std::move(v);
    RecalculateBounds();
    Touch();
}

void Mesh::SetNormals(std::vector<Vector3> n) {
    CheckLength(n, "normals");
    normals_ = std::move(n);
    Touch();
}

void Mesh::SetUV(std::vector<Vector2> uv) {
    CheckLength(uv, "uv");
    uv_ = std::move(uv);
    Touch();
}

void Mesh::SetColors(std::vector<Color> c) {
    CheckLength(c, "colors");
    colors_ = std::move(c);
    Touch();
}

void Mesh::SetBoneWeights(std::vector<BoneWeight> weights) {
    CheckLength(weights, "boneWeights");
    for (const BoneWeight& w : weights)
        for (int i = 0; i < 4; ++i)
            if (w.boneIndex[i] < 0)
                throw ArgumentException("Mesh '" + name_ + "': negative bone index", "boneWeights");
    boneWeights_ = std::move(weights);
    Touch();
}

void Mesh::SetBindposes(std::vector<Matrix4x4> bindposes) {
    bindposes_ = std::move(bindposes);
    Touch();
}

void Mesh::SetIndices(std::vector<std::uint32_t> indices) {
    if (indices.size() % 3 != 0)
        throw ArgumentException("Mesh '" + name_ + "': index count " + std::to_string(indices.size()) +
                                    " is not a multiple of 3",
                                "indices");
    // Consumers such as RecalculateNormals index the vertices without checking, and rely on this
    // test.
    for (std::uint32_t i : indices)
        if (i >= vertices_.size())
            throw ArgumentException("Mesh '" + name_ + "': index " + std::to_string(i) + " out of range for " +
                                        std::to_string(vertices_.size()) + " vertices",
                                    "indices");
    indices_ = std::move(indices);
    Touch();
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(vertices_.size(), Vector3(0));
    for (std::size_t t = 0; t + 2 < indices_.size(); t += 3) {
        std::uint32_t a = indices_[t], b = indices_[t + 1], c = indices_[t + 2];
        // The cross product's length is twice the triangle's area, so larger triangles weigh more
        // in a shared vertex's normal. Its direction follows the winding.
        Vector3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        n[a] += face;
        n[b] += face;
        n[c] += face;
    }
    for (Vector3& v : n) v = math::Normalized(v);
    normals_ = std::move(n);
    Touch();
}

// Leaves the version alone; SetVertices calls Touch after it.
void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds{};
        return;
    }
    // Starting from a real vertex keeps the origin out of the box: x values 5 and 8 give 5 to 8,
    // not 0 to 8.
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const Vector3& v : vertices_) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_ = Bounds{lo, hi};
}

}  // namespace engine
