/*
 * Checks one tube segment, instantiated from its prefab, as a stretchable piece between an enter
 * and an exit bone. Most tests write a pose with SetPosition and then read back the bones, root,
 * collider or length state that follow from it. The rest cover the link to a neighbouring segment,
 * the material swap, the bone scales and the click event.
 */
#include <gtest/gtest.h>

#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/scene/Transform.h"
#include "game/tube/TubeSegment.h"
#include "tests/game/support/GameContext.h"

using engine::Quaternion;
using engine::Vector3;
namespace math = engine::math;

class TubeSegmentTest : public ::testing::Test {
protected:
    // The body runs after the members are initialised, so ctx already exists when the prefab is
    // loaded through the asset database.
    TubeSegmentTest() {
        segment = engine::Instantiate<TubeSegment>(engine::AssetDatabase::Current().Load<engine::Prefab>("prefabs/segment.json"));
    }
    // A straight pose of `length` along `up` from `start`, facing the camera.
    static TubePosition Straight(const Vector3& start, const Vector3& up, float length) {
        // The bones' up, not their forward, runs along the segment. up must have unit length, or
        // the distance between the two ends would differ from length.
        const Quaternion q = math::LookRotation({0, 0, -1}, up);
        return {start, q, start + up * length, q};
    }

    gametest::GameContext ctx;
    TubeSegment* segment = nullptr;
};

TEST_F(TubeSegmentTest, TemplateAxisRunsAlongTheBonesUp) {
    ASSERT_NE(segment, nullptr);
    const TubePosition p = segment->Position();
    const Vector3 axis = math::Normalized(p.ExitPosition - p.EnterPosition);
    EXPECT_NEAR(glm::dot(axis, p.EnterRotation * math::Up), 1.0f, 1e-4f);
    // The root is oriented differently from the bones: its forward follows the axis that is their
    // up.
    EXPECT_NEAR(glm::dot(axis, segment->transform()->forward()), 1.0f, 1e-4f);
    EXPECT_NEAR(segment->Length(), 0.1f, 1e-4f);
    EXPECT_EQ(segment->gameObject()->layer(), 6);
    EXPECT_FLOAT_EQ(segment->StrechedDistance(), 0.375f);
    EXPECT_FLOAT_EQ(segment->CompressedDistance(), 0.1f);
}

TEST_F(TubeSegmentTest, StretchedAndCompressedTestsUseTheTolerance) {
    struct Case {
        float length;
        bool streched, compressed;
    };
    // The cases bracket both limits. With a stretched length of 0.375 the state begins between
    // 0.27 and 0.28, about 0.1 short of it; with a compressed length of 0.1 it ends between 0.19
    // and 0.21. Lengths such as 0.21 and 0.27 are neither.
    for (const Case& c : {Case{0.28f, true, false}, Case{0.27f, false, false}, Case{0.19f, false, true},
                          Case{0.21f, false, false}, Case{0.375f, true, false}, Case{0.0f, false, true}}) {
        SCOPED_TRACE(c.length);
        segment->SetPosition(Straight({1, 2, -1.25f}, {0, 1, 0}, c.length));
        EXPECT_NEAR(segment->Length(), c.length, 1e-5f);
        EXPECT_EQ(segment->IsStreched(), c.streched);
        EXPECT_EQ(segment->IsCompressed(), c.compressed);
    }
}

TEST_F(TubeSegmentTest, SettingThePosePlacesBonesRootAndCollider) {
    const Vector3 up = math::Normalized(Vector3{1, 1, 0});
    const TubePosition p = Straight({1, 2, -1.25f}, up, 0.3f);
    segment->SetPosition(p);
    EXPECT_NEAR(math::Distance(segment->EnterBone()->position(), p.EnterPosition), 0, 1e-5f);
    EXPECT_NEAR(math::Distance(segment->ExitBone()->position(), p.ExitPosition), 0, 1e-5f);
    EXPECT_NEAR(math::Distance(segment->MiddleBone()->position(), (p.EnterPosition + p.ExitPosition) * 0.5f), 0, 1e-5f);
    EXPECT_NEAR(math::Angle(segment->EnterBone()->rotation(), p.EnterRotation), 0, 0.01f);
    EXPECT_NEAR(math::Distance(segment->transform()->position(), p.EnterPosition), 0, 1e-5f);
    EXPECT_NEAR(glm::dot(segment->transform()->forward(), up), 1.0f, 1e-4f);
    // The collider is slightly shorter than the segment: for length 0.3 its z size is 0.297 and
    // its centre 0.1485, so it starts at the enter end.
    const Vector3 size = segment->Collider()->size();
    EXPECT_NEAR(size.z, 0.99f * 0.3f, 1e-5f);
    EXPECT_NEAR(segment->Collider()->center().z, 0.99f * 0.3f * 0.5f, 1e-5f);
    // The read-back pose is the one written.
    const TubePosition back = segment->Position();
    EXPECT_NEAR(math::Distance(back.ExitPosition, p.ExitPosition), 0, 1e-5f);
}

TEST_F(TubeSegmentTest, StrechKeepsTheEnterPoseAndExitRotation) {
    // The exit is turned 90 degrees from the enter rotation, so a Strech that copied the enter
    // rotation to the exit would fail the angle check.
    const Quaternion bent = math::LookRotation({0, 0, -1}, {1, 0, 0});
    TubePosition p = Straight({0, 0, -1.25f}, {0, 1, 0}, 0.1f);
    p.ExitRotation = bent;
    segment->SetPosition(p);
    segment->Strech();
    EXPECT_NEAR(math::Distance(segment->ExitBone()->position(), Vector3{0, 0.375f, -1.25f}), 0, 1e-5f);
    EXPECT_NEAR(math::Angle(segment->ExitBone()->rotation(), bent), 0, 0.01f);
    EXPECT_NEAR(math::Distance(segment->EnterBone()->position(), p.EnterPosition), 0, 1e-5f);
    EXPECT_TRUE(segment->IsStreched());
}

TEST_F(TubeSegmentTest, CanMoveWhileAnySegmentTowardsTheTailIsNotStretched) {
    auto prefab = engine::AssetDatabase::Current().Load<engine::Prefab>("prefabs/segment.json");
    TubeSegment* tail = engine::Instantiate<TubeSegment>(prefab);
    segment->SetPrevious(tail);
    tail->SetNext(segment);
    segment->SetPosition(Straight({0, 0, 0}, {0, 1, 0}, 0.375f));
    tail->SetPosition(Straight({0, -1, 0}, {0, 1, 0}, 0.1f));
    // This segment is already at its full 0.375, so the true result comes from the tail, which is
    // still at 0.1. Once the tail is stretched too, neither has slack left.
    EXPECT_TRUE(segment->CanMove());
    tail->Strech();
    EXPECT_FALSE(segment->CanMove());
    EXPECT_FALSE(tail->CanMove());
}

TEST_F(TubeSegmentTest, MaterialSwapsAndReturnsToStandart) {
    auto standart = std::make_shared<engine::Material>();
    auto highlight = std::make_shared<engine::Material>();
    segment->Init(standart);
    EXPECT_EQ(segment->Renderer()->sharedMaterial(), standart);
    segment->SetMaterial(highlight);
    EXPECT_EQ(segment->Renderer()->sharedMaterial(), highlight);
    segment->SetMaterialToStandart();
    EXPECT_EQ(segment->Renderer()->sharedMaterial(), standart);
}

TEST_F(TubeSegmentTest, ScaleReadsAndWritesTheThreeBones) {
    TubeScale s;
    s.EnterScale = {1, 2, 1};
    s.MiddleScale = {1.5f, 1, 1};
    s.ExitScale = {1, 1, 0.5f};
    // The three scales differ from one another, so a mix-up between bones would show in the
    // read-back.
    segment->SetScale(s);
    const TubeScale back = segment->Scale();
    EXPECT_EQ(back.EnterScale, s.EnterScale);
    EXPECT_EQ(back.MiddleScale, s.MiddleScale);
    EXPECT_EQ(back.ExitScale, s.ExitScale);
}

TEST_F(TubeSegmentTest, TapRaisesClickedWithTheSegment) {
    TubeSegment* clicked = nullptr;
    auto sub = segment->Clicked.Add([&](TubeSegment* s) { clicked = s; });
    // The handler is called directly, so the test needs no camera, pointer position or frame step.
    segment->OnMouseDown();
    EXPECT_EQ(clicked, segment);
}
