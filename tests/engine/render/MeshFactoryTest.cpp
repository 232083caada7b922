/*
 * Builds meshes through the factory and checks the data the renderer relies on: matching array
 * sizes, unit normals, bounds, outward winding, and for the tube its bone weights and bind poses.
 * One parameterised test runs the same checks on every listed shape, and the tests after it cover
 * facing and skinning, which those shared checks cannot express. The last test feeds bad arrays to
 * a hand-made mesh and uses its version number to prove that a refused call changed nothing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/Exceptions.h"
#include "engine/render/MeshFactory.h"

using namespace engine;

namespace {

// The mesh is built when the test body calls make, not when the case is listed. expectedSize is
// the full extent along each axis, not half of it.
struct MeshCase {
    const char* name;
    std::function<MeshPtr()> make;
    Vector3 expectedSize;
};

class MeshFactoryShapes : public ::testing::TestWithParam<MeshCase> {};

// Every shape is a well-formed closed surface: data arrays agree, normals are unit length,
// the bounds are the intended size, and every triangle winds counter-clockwise about the
// outward normal of its vertices (the renderer's culling depends on that).
TEST_P(MeshFactoryShapes, AreConsistentAndWindOutward) {
    const MeshCase& c = GetParam();
    MeshPtr m = c.make();
    ASSERT_GT(m->vertexCount(), 0u);
    EXPECT_EQ(m->normals().size(), m->vertexCount());
    EXPECT_EQ(m->uv().size(), m->vertexCount());
    EXPECT_EQ(m->indices().size() % 3, 0u);
    for (const Vector3& n : m->normals()) ASSERT_NEAR(glm::length(n), 1.0f, 1e-3f);
    Vector3 size = m->bounds().size();
    EXPECT_NEAR(size.x, c.expectedSize.x, 1e-3f);
    EXPECT_NEAR(size.y, c.expectedSize.y, 1e-3f);
    EXPECT_NEAR(size.z, c.expectedSize.z, 1e-3f);

    int checked = 0;
    const auto& p = m->vertices();
    const auto& n = m->normals();
    const auto& idx = m->indices();
    for (std::size_t t = 0; t < idx.size(); t += 3) {
        Vector3 face = glm::cross(p[idx[t + 1]] - p[idx[t]], p[idx[t + 2]] - p[idx[t]]);
        if (glm::length(face) < 1e-7f) continue;  // degenerate triangles at poles and seams
        // The sum is left unnormalised because just the sign of the dot product counts: positive
        // means the winding and the stored normals agree.
        Vector3 avg = n[idx[t]] + n[idx[t + 1]] + n[idx[t + 2]];
        ASSERT_GT(glm::dot(face, avg), 0.0f) << c.name << " triangle " << t / 3 << " winds inward";
        ++checked;
    }
    // Keeps a mesh whose triangles were all skipped as degenerate from passing; a flat rectangle
    // needs two, the lowest count accepted.
    EXPECT_GE(checked, 2);
}

// Sizes follow from the arguments: the torus spans 2 * (1 + 0.25) = 2.5 in X and Y and 2 * 0.25 =
// 0.5 in Z, and the tube is 0.4 + 0.3 = 0.7 tall. A box radius of 5 must not enlarge a 1 by 2 by 3
// box.
INSTANTIATE_TEST_SUITE_P(
    All, MeshFactoryShapes,
    ::testing::Values(MeshCase{"RoundedBox", [] { return MeshFactory::RoundedBox({2, 1, 0.5f}, 0.2f); }, {2, 1, 0.5f}},
                      MeshCase{"SharpBox", [] { return MeshFactory::RoundedBox({1, 1, 1}, 0); }, {1, 1, 1}},
                      MeshCase{"BoxRadiusClamped", [] { return MeshFactory::RoundedBox({1, 2, 3}, 5); }, {1, 2, 3}},
                      MeshCase{"Sphere", [] { return MeshFactory::Sphere(0.5f); }, {1, 1, 1}},
                      MeshCase{"Cylinder", [] { return MeshFactory::Cylinder(0.5f, 2); }, {1, 2, 1}},
                      MeshCase{"Capsule", [] { return MeshFactory::Capsule(0.5f, 3); }, {1, 3, 1}},
                      MeshCase{"Torus", [] { return MeshFactory::Torus(1, 0.25f); }, {2.5f, 2.5f, 0.5f}},
                      MeshCase{"Coin", [] { return MeshFactory::Coin(0.5f, 0.1f); }, {1, 1, 0.1f}},
                      MeshCase{"Quad", [] { return MeshFactory::Quad({2, 3}); }, {2, 3, 0}},
                      MeshCase{"TubeSegment", [] { return MeshFactory::TubeSegment(0.3f, 0.4f); }, {0.6f, 0.7f, 0.6f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshFactory, QuadAndCoinFaceTheCamera) {
    // The camera looks along +Z, so "facing it" means normals toward -Z.
    MeshPtr quad = MeshFactory::Quad();
    for (const Vector3& n : quad->normals()) EXPECT_EQ(n, Vector3(0, 0, -1));
    MeshPtr coin = MeshFactory::Coin(0.5f, 0.1f);
    int centres = 0;
    for (std::size_t i = 0; i < coin->vertexCount(); ++i) {
        Vector3 p = coin->vertices()[i];
        // Keeps just the vertices on the Z axis, the middles of the two faces. Their normal must
        // share the sign of their z.
        if (std::abs(p.x) > 1e-4f || std::abs(p.y) > 1e-4f) continue;
        ++centres;
        EXPECT_GT(coin->normals()[i].z * p.z, 0.0f) << "face centres point out of the coin";
        EXPECT_GT(std::abs(coin->normals()[i].z), 0.9f);
    }
    EXPECT_GT(centres, 0);
}

TEST(MeshFactory, TubeSegmentWeightsBlendAlongItsThreeBones) {
    const float length = 0.5f;
    MeshPtr m = MeshFactory::TubeSegment(0.2f, length);
    ASSERT_TRUE(m->isSkinned());
    ASSERT_EQ(m->bindposes().size(), 3u);
    for (std::size_t i = 0; i < m->vertexCount(); ++i) {
        const BoneWeight& w = m->boneWeights()[i];
        float y = m->vertices()[i].y;
        EXPECT_NEAR(w.weight.x + w.weight.y + w.weight.z + w.weight.w, 1.0f, 1e-5f);
        // Rebuild the vertex's bone-space height: each weight's bone sits at 0, L/2 or L.
        float height = 0;
        // At y = 0.125, half on bone 0 and half on bone 1 gives 0.5 * 0 + 0.5 * 0.25 = 0.125. Cap
        // vertices beyond the ends must give exactly 0 or length, hence the clamp below.
        for (int k = 0; k < 4; ++k) height += w.weight[k] * float(w.boneIndex[k]) * length * 0.5f;
        EXPECT_NEAR(height, glm::clamp(y, 0.0f, length), 1e-4f) << "vertex " << i;
    }
    // Bind poses undo the bones' rest positions at 0, L/2 and L.
    for (int b = 0; b < 3; ++b) {
        Vector4 rest = m->bindposes()[b] * Vector4(0, length * 0.5f * b, 0, 1);
        EXPECT_NEAR(glm::length(Vector3(rest)), 0.0f, 1e-6f);
    }
}

TEST(Mesh, RejectsMismatchedDataAndKeepsItsState) {
    Mesh m("Test");
    m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    m.SetIndices({0, 1, 2});
    // Taken after the valid setters, so the three refused calls below must leave it as it is: one
    // normal for three vertices, an index past the last vertex, and an incomplete triangle.
    auto version = m.version();
    EXPECT_THROW(m.SetNormals({{0, 0, 1}}), ArgumentException);
    EXPECT_THROW(m.SetIndices({0, 1, 3}), ArgumentException);
    EXPECT_THROW(m.SetIndices({0, 1}), ArgumentException);
    EXPECT_EQ(m.indices().size(), 3u);
    EXPECT_EQ(m.version(), version);
    m.RecalculateNormals();
    EXPECT_NE(m.version(), version);
    // Counter-clockwise in XY seen from +Z: the normal points to +Z.
    EXPECT_NEAR(m.normals()[0].z, 1.0f, 1e-6f);
    EXPECT_EQ(m.bounds().max, Vector3(1, 1, 0));
}

}  // namespace
