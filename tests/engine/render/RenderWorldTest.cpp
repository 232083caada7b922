#include <gtest/gtest.h>

#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

class RenderWorldTest : public ::testing::Test {
protected:
    RenderWorld& world() { return engine_.GetSystem<RenderWorld>(); }
    MeshRenderer* Add(const MeshPtr& mesh, const MaterialPtr& material, const Vector3& at) {
        GameObject* go = GameObject::Create("Thing");
        go->transform()->SetPosition(at);
        go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(material);
        return r;
    }
    const RenderFrame& Prepare() {
        world().Prepare(camera_, frame_);
        return frame_;
    }

    Engine engine_;
    // At z = -10 looking along +Z, 60 degrees tall, square.
    CameraView camera_ = CameraView::Perspective({0, 0, -10}, math::Identity, 60, 1, 0.3f, 100);
    RenderFrame frame_;
    MeshPtr box_ = MeshFactory::RoundedBox({1, 1, 1}, 0.2f);
};

TEST_F(RenderWorldTest, CullsWhatTheCameraCannotSee) {
    auto m = std::make_shared<Material>();
    Add(box_, m, {0, 0, 0});       // in view
    Add(box_, m, {0, 0, -20});     // behind the camera
    Add(box_, m, {40, 0, 0});      // far to the right
    Add(box_, m, {0, 0, 200});     // beyond the far plane
    // At distance 10 the view reaches 10 * tan(30 degrees) = 5.77 to the right, and this box
    // starts at 6.2 - 0.5 = 5.7, so a sliver is inside. Testing the centre alone would drop it.
    Add(box_, m, {6.2f, 0, 0});    // half out of the edge: still drawn
    const RenderFrame& f = Prepare();
    EXPECT_EQ(f.stats.renderers, 5);
    EXPECT_EQ(f.stats.visible, 2);
    EXPECT_EQ(f.stats.culled, 3);
    ASSERT_EQ(f.opaque.size(), 1u);
    EXPECT_EQ(f.opaque[0].instances.size(), 2u);
}

// Visibility and blobs are kept between frames while the box and the camera stay: a move
// of either must still be seen.
TEST_F(RenderWorldTest, WhatMovesOrTheCameraTurningFromItIsFoundAgain) {
    auto m = std::make_shared<Material>();
    MeshRenderer* r = Add(box_, m, {0, 0, -1.5f});
    ASSERT_EQ(Prepare().stats.visible, 1);
    ASSERT_EQ(Prepare().stats.visible, 1);
    const Vector3 blob = Vector3(frame_.shadows.at(0).model[3]);
    r->transform()->SetPosition({40, 0, -1.5f});
    EXPECT_EQ(Prepare().stats.visible, 0);
    ASSERT_EQ(frame_.shadows.size(), 1u);
    EXPECT_NEAR(frame_.shadows[0].model[3].x - blob.x, 40.0f, 1e-3f);
    r->transform()->SetPosition({0, 0, -1.5f});
    EXPECT_EQ(Prepare().stats.visible, 1);
    const CameraView ahead = camera_;
    camera_ = CameraView::Perspective({0, 0, -10}, math::AngleAxis(180, {0, 1, 0}), 60, 1, 0.3f, 100);
    EXPECT_EQ(Prepare().stats.visible, 0);
    camera_ = ahead;
    EXPECT_EQ(Prepare().stats.visible, 1);
    // A new ground plane moves every blob, though no box moved.
    world().settings().shadowPlanePoint = {0, 0, -1};
    Prepare();
    ASSERT_EQ(frame_.shadows.size(), 1u);
    EXPECT_NEAR(frame_.shadows[0].model[3].z, -1.0f, 0.01f);
}

TEST_F(RenderWorldTest, BatchesByMeshAndMaterialStateWithColourPerInstance) {
    auto sphere = MeshFactory::Sphere();
    auto red = std::make_shared<Material>("Lit", Color(1, 0, 0, 1));
    auto blue = std::make_shared<Material>("Lit", Color(0, 0, 1, 1));
    auto unlit = std::make_shared<Material>("Unlit", Color(1, 1, 1, 1));
    // Even i gives spheres and odd i boxes, five each; i = 0, 3, 6 and 9 are blue. Red and blue
    // are separate Material objects, but they differ only in colour, which must not split a batch.
    for (int i = 0; i < 10; ++i) Add(i % 2 ? box_ : sphere, i % 3 ? red : blue, {float(i) * 0.3f, 0, 0});
    auto* own = Add(box_, red, {0, 1, 0});
    own->material()->SetColor(Color(0, 1, 0, 1));  // an own instance, same state
    Add(box_, unlit, {0, -1, 0});
    const RenderFrame& f = Prepare();
    // box+Lit, sphere+Lit, box+Unlit.
    ASSERT_EQ(f.opaque.size(), 3u);
    int total = 0;
    bool sawGreen = false;
    for (const DrawBatch& b : f.opaque) {
        total += int(b.instances.size());
        for (const auto& inst : b.instances) sawGreen |= inst.color == Color(0, 1, 0, 1);
    }
    EXPECT_EQ(total, 12);
    EXPECT_TRUE(sawGreen);
}

TEST_F(RenderWorldTest, DisabledOrDestroyedRenderersLeaveTheWorld) {
    auto m = std::make_shared<Material>();
    auto* a = Add(box_, m, {0, 0, 0});
    auto* b = Add(box_, m, {1, 0, 0});
    Add(box_, m, {2, 0, 0});
    a->SetEnabled(false);
    b->gameObject()->SetActive(false);
    EXPECT_EQ(Prepare().stats.renderers, 1);
    a->SetEnabled(true);
    EXPECT_EQ(Prepare().stats.renderers, 2);
    Object::DestroyImmediate(a->gameObject());
    EXPECT_EQ(Prepare().stats.renderers, 1);
    // b is still alive but inactive, so the world's own list has to leave it out too, not just the
    // frame's count.
    EXPECT_EQ(world().renderers().size(), 1u);
}

TEST_F(RenderWorldTest, TransparentDrawsSortBackToFrontAfterSortingOrder) {
    auto quad = MeshFactory::Quad();
    auto glass = [](float r) { return std::make_shared<Material>("Unlit/Transparent", Color(r, 0, 0, 0.5f)); };
    Add(quad, glass(0.1f), {0, 0, 1});    // middle
    Add(quad, glass(0.2f), {0, 0, -5});   // nearest
    Add(quad, glass(0.3f), {0, 0, 8});    // farthest
    Add(quad, glass(0.4f), {0, 0, 9})->SetSortingOrder(1);  // far, but on a higher layer
    const RenderFrame& f = Prepare();
    std::vector<float> order;
    for (const DrawBatch& b : f.transparent)
        for (const auto& inst : b.instances) order.push_back(inst.color.r);
    // The first three lie 18, 11 and 5 from the camera. The last is farthest at 19, yet it is
    // drawn last because sorting order is compared before depth.
    EXPECT_EQ(order, (std::vector<float>{0.3f, 0.1f, 0.2f, 0.4f}));
    EXPECT_TRUE(f.opaque.empty());
}

TEST_F(RenderWorldTest, SpritesAreTintedQuadsSizedAndFlipped) {
    GameObject* go = GameObject::Create("Lid");
    go->transform()->SetPosition({1, 2, 0});
    auto* s = go->AddComponent<SpriteRenderer>();
    auto tex = std::make_shared<Texture2D>(4, 4);
    s->SetSprite(tex);
    s->SetColor(Color(0.5f, 1, 1, 1));
    s->SetSize({2, 3});
    s->SetFlipX(true);
    const RenderFrame& f = Prepare();
    ASSERT_EQ(f.transparent.size(), 1u);
    const DrawBatch& b = f.transparent[0];
    EXPECT_EQ(b.texture, tex.get());
    const InstanceData& inst = b.instances[0];
    EXPECT_EQ(inst.color, Color(0.5f, 1, 1, 1));
    // The quad's upper right corner: x is 0.5 * 2, mirrored by the flip to -1, plus 1 gives 0; y
    // is 0.5 * 3 + 2 = 3.5. Without the flip x would be 2.
    EXPECT_EQ(Vector3(inst.model * Vector4(0.5f, 0.5f, 0, 1)), Vector3(0, 3.5f, 0));
    EXPECT_TRUE(f.shadows.empty());  // sprites throw no blobs
}

TEST_F(RenderWorldTest, BlobShadowsFallOnTheGroundBelowFloatingObjects) {
    auto m = std::make_shared<Material>();
    Add(box_, m, {0, 0, -1.5f});  // floating 1 unit above the ground plane z = 0
    Add(box_, m, {3, 0, 1.5f});   // behind the ground: no blob
    // Its front face lies at 0.5 - 0.5 = 0, right on the ground plane; with casting off it adds no
    // blob of its own.
    auto* ground = Add(box_, m, {-3, 0, 0.5f});
    ground->SetCastShadows(false);
    const RenderFrame& f = Prepare();
    ASSERT_EQ(f.shadows.size(), 1u);
    Vector3 centre = Vector3(f.shadows[0].model[3]);
    EXPECT_NEAR(centre.z, 0.0f, 0.01f);
    EXPECT_NEAR(centre.x, 0.0f, 1.0f);
    EXPECT_GT(glm::length(Vector3(f.shadows[0].model[0])), 1.0f);  // wider than the box
    float floating = f.shadows[0].color.a;
    EXPECT_GT(floating, 0.0f);
    // Higher up, the blob grows fainter.
    world().settings().shadowFadeHeight = 4;
    Object::DestroyImmediate(ground->gameObject());
    // The lower face is at -3.5 + 0.5 = -3, three units up against one for the first box and still
    // under the fade height of 4.
    Add(box_, m, {-3, 0, -3.5f});
    const RenderFrame& g = Prepare();
    ASSERT_EQ(g.shadows.size(), 2u);
    EXPECT_LT(std::min(g.shadows[0].color.a, g.shadows[1].color.a), floating);
}

TEST_F(RenderWorldTest, TheFirstLightDecidesTheSun) {
    // With no light in the scene the frame carries LightData's defaults, and disabling the only
    // light has to bring them back.
    EXPECT_EQ(Prepare().light.direction, LightData{}.direction);
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(math::LookRotation({0, -1, 1}));
    auto* light = sun->AddComponent<Light>();
    light->SetIntensity(0.7f);
    const RenderFrame& f = Prepare();
    EXPECT_NEAR(glm::distance(f.light.direction, math::Normalized(Vector3(0, -1, 1))), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(f.light.intensity, 0.7f);
    light->SetEnabled(false);
    EXPECT_EQ(Prepare().light.direction, LightData{}.direction);
}

// Adds a segment of length 0.5 and radius 0.2 with bones at tail, middle and head. The segment
// stays at the origin, so bone positions and mesh vertices can be compared directly.
class SkinningTest : public RenderWorldTest {
protected:
    void SetUp() override {
        GameObject* seg = GameObject::Create("Segment");
        for (int k = 0; k < 3; ++k) {
            bones_[k] = GameObject::Create("Bone", seg->transform())->transform();
            bones_[k]->SetPosition({0, 0.25f * k, 0});
        }
        renderer_ = seg->AddComponent<SkinnedMeshRenderer>();
        mesh_ = MeshFactory::TubeSegment(0.2f, 0.5f);
        renderer_->SetSharedMesh(mesh_);
        renderer_->SetBones({bones_[0], bones_[1], bones_[2]});
    }
    // ASSERT_EQ cannot be used in a function that returns a value, so a wrong count is only
    // recorded here; at(0) then throws on an empty list instead of handing out a bad reference.
    const SkinnedBatch& Skinned() {
        const RenderFrame& f = Prepare();
        EXPECT_EQ(f.skinned.size(), 1u);
        return f.skinned.at(0);
    }
    Transform* bones_[3];
    SkinnedMeshRenderer* renderer_ = nullptr;
    MeshPtr mesh_;
};

TEST_F(SkinningTest, BonesAtRestReproduceTheMesh) {
    const SkinnedBatch& b = Skinned();
    ASSERT_EQ(b.vertices.size(), mesh_->vertexCount());
    for (std::size_t i = 0; i < b.vertices.size(); ++i)
        ASSERT_NEAR(glm::distance(b.vertices[i].position, mesh_->vertices()[i]), 0.0f, 1e-5f);
}

TEST_F(SkinningTest, MovingTheHeadStretchesTheSegmentAndTurningItBends) {
    // Doubles the bone spacing from 0.25 to 0.5. The dome past the head moves along without
    // stretching, so the top goes from 0.6 to 1.1, not to 1.2.
    bones_[1]->SetPosition({0, 0.5f, 0});
    bones_[2]->SetPosition({0, 1.0f, 0});
    const SkinnedBatch& b = Skinned();
    float top = -1e9f;
    for (const auto& v : b.vertices) top = std::max(top, v.position.y);
    EXPECT_NEAR(top, 1.0f + 0.1f, 1e-3f);  // head plus its flattened dome (half the radius)

    // Turn the head bone 90 degrees about Z at its place: the dome at the head end now
    // points along -X; vertices at the tail stay where they were.
    bones_[2]->SetRotation(math::AngleAxis(90, {0, 0, 1}));
    const SkinnedBatch& c = Skinned();
    // Vertices are picked by their height in the rest mesh, since index i names the same vertex
    // before and after skinning.
    std::size_t tip = 0;
    for (std::size_t i = 0; i < c.vertices.size(); ++i) {
        if (mesh_->vertices()[i].y < 0) {
            EXPECT_NEAR(glm::distance(c.vertices[i].position, mesh_->vertices()[i]), 0.0f, 1e-4f);
        }
        if (mesh_->vertices()[i].y > mesh_->vertices()[tip].y) tip = i;
    }
    // At rest the tip sits 0.1 above the head bone; the turn takes +Y to -X, so it ends 0.1 to the
    // left of the bone at y = 1.
    EXPECT_NEAR(glm::distance(c.vertices[tip].position, Vector3(-0.1f, 1.0f, 0)), 0.0f, 1e-3f);
    // The bounds used for culling contain every skinned vertex.
    Bounds box;
    ASSERT_TRUE(renderer_->GetWorldBounds(box));
    box.Expand(1e-4f);
    for (const auto& v : c.vertices) EXPECT_TRUE(box.Contains(v.position));
}

TEST_F(SkinningTest, ScaledMiddleBoneWidensTheMiddle) {
    bones_[1]->SetLocalScale({2, 1, 2});
    const SkinnedBatch& b = Skinned();
    float widest = 0;
    // Picks the ring at the middle bone by its rest height. Its x reaches the radius, 0.2, which
    // the scale of 2 makes 0.4.
    for (std::size_t i = 0; i < b.vertices.size(); ++i)
        if (std::abs(mesh_->vertices()[i].y - 0.25f) < 1e-3f) widest = std::max(widest, std::abs(b.vertices[i].position.x));
    EXPECT_NEAR(widest, 0.4f, 1e-3f);
}

// A still segment's palette is kept from frame to frame; moving a bone, or the segment that
// carries the bones, gives a new one.
TEST_F(SkinningTest, AKeptPaletteFollowsABoneOrItsParentMoving) {
    world().SetSkinningOnGpu(true);
    auto headBone = [&] {
        const RenderFrame& f = Prepare();
        EXPECT_EQ(f.gpuSkinned.size(), 1u);
        return f.gpuSkinned.at(0).bones.at(2);
    };
    const Matrix4x4 rest = headBone();
    EXPECT_EQ(headBone(), rest);
    bones_[2]->SetPosition({0, 0.75f, 0});
    EXPECT_NEAR(headBone()[3].y - rest[3].y, 0.25f, 1e-5f);
    renderer_->transform()->SetPosition({2, 0, 0});
    EXPECT_NEAR(headBone()[3].x - rest[3].x, 2.0f, 1e-5f);
    Bounds box;
    ASSERT_TRUE(renderer_->GetWorldBounds(box));
    EXPECT_GT(box.min.x, 1.0f);
}

TEST_F(SkinningTest, ADestroyedBoneSkipsTheRendererInsteadOfCrashing) {
    // From here on bones_[2] points at a destroyed Transform and must not be used. The segment is
    // the only renderer, so a visible count of 0 means it was left out whole, not drawn with two
    // bones.
    Object::DestroyImmediate(bones_[2]->gameObject());
    const RenderFrame& f = Prepare();
    EXPECT_TRUE(f.skinned.empty());
    EXPECT_EQ(f.stats.visible, 0);
}

}  // namespace
