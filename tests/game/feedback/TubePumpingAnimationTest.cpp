#include "game/feedback/TubePumpingAnimation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/feedback/EffectCurve.h"
#include "tests/game/tube/TubeTestScene.h"

using namespace tubetest;

namespace {

std::shared_ptr<EffectCurve> Curve(std::vector<EffectCurve::Key> keys) {
    auto curve = std::make_shared<EffectCurve>();
    curve->SetKeys(std::move(keys));
    return curve;
}

// A laid-out tube with a pumping animation on the default wave (speed 2, length 1).
class TubePumpingAnimationTest : public ::testing::Test {
protected:
    void Build(std::shared_ptr<EffectCurve> curve) {
        // The tube prefab brings an animation on the shipped wave; the one under test, on a
        // curve of its own, is the only one to scale the body.
        if (auto* shipped = tube->GetComponent<TubePumpingAnimation>()) engine::Object::DestroyImmediate(shipped);
        tube->Movement()->Move(Vector3(0, 1.2f, 0));
        engine::ConstructionBatch batch;
        auto* go = engine::GameObject::Create("Pumping");
        pumping = go->AddComponent<TubePumpingAnimation>();
        pumping->SetUp(tube, std::move(curve));
        batch.AddRoot(go);
    }
    float BodyLength() const {
        float length = 0;
        for (TubeSegment* segment : tube->Movement()->Segments())
            length += math::Distance(segment->Position().ExitPosition, segment->Position().EnterPosition);
        return length;
    }

    TubeTestScene scene;
    Tube* tube = scene.AddTube(6);
    TubePumpingAnimation* pumping = nullptr;
};

TEST_F(TubePumpingAnimationTest, RestsUntilTheTubeIsConnected) {
    Build(Curve({{0, 0}, {0.5f, 0.3f}, {1, 0}}));
    scene.Frames(10);
    EXPECT_FALSE(pumping->IsRunning());
    EXPECT_EQ(pumping->PastDistance(), 0.0f);
    tube->ConnectedToExit.Raise(nullptr);
    EXPECT_TRUE(pumping->IsRunning());
}

TEST_F(TubePumpingAnimationTest, TheWaveStartsAgainInTheFirstFrameItsFrontHasRunTheBodyAndOneWaveLength) {
    Build(Curve({{0, 0}, {0.5f, 0.3f}, {1, 0}}));
    const float l = BodyLength();
    const float framesNeeded = (l + 1.0f) / (2.0f * TubeTestScene::dt);
    // Keep clear of a frame boundary, where rounding would decide.
    ASSERT_GT(std::fabs(framesNeeded - std::round(framesNeeded)), 0.05f);
    tube->ConnectedToExit.Raise(nullptr);
    int frames = 0;
    float previous = 0;
    while (frames < 1000) {
        scene.Frames(1);
        ++frames;
        if (pumping->PastDistance() < previous) break;
        previous = pumping->PastDistance();
    }
    EXPECT_EQ(frames, static_cast<int>(std::ceil(framesNeeded))) << "body " << l << " m";
    EXPECT_EQ(pumping->PastDistance(), 0.0f);
}

TEST_F(TubePumpingAnimationTest, TheEnterOfTheLastSegmentAlwaysTakesTheCurveAtZero) {
    Build(Curve({{0, 0.5f}, {1, 0}}));
    tube->ConnectedToExit.Raise(nullptr);
    for (int i = 0; i < 40; ++i) {
        scene.Frames(1);
        const TubeScale tail = tube->Movement()->Segments().back()->Scale();
        ASSERT_NEAR(tail.EnterScale.x, 1 + 1.2f * 0.5f, 1e-5f) << "frame " << i;
    }
}

TEST_F(TubePumpingAnimationTest, SegmentsSwellWhereTheFrontIsAndRestBehindAndAheadOfIt) {
    Build(Curve({{0, 0}, {0.5f, 0.3f}, {1, 0}}));
    tube->ConnectedToExit.Raise(nullptr);
    scene.Frames(15);  // the front is half a metre from the tail
    const auto segments = tube->Movement()->Segments();
    float largest = 0;
    for (TubeSegment* segment : segments) largest = std::max(largest, segment->Scale().MiddleScale.x);
    EXPECT_GT(largest, 1.2f);
    EXPECT_NEAR(segments.front()->Scale().ExitScale.x, 1.0f, 1e-5f);  // the head end is not reached yet
}

TEST(TubePumpingAnimation, WithoutABodyNothingIsScaledAndTheWaveNeverRestarts) {
    TubeTestScene scene;
    // A tube whose template built nothing: no movement, no segments.
    auto* go = engine::GameObject::Create("Bare");
    Tube* bare = go->AddComponent<Tube>();
    TubePumpingAnimation* pumping = nullptr;
    {
        engine::ConstructionBatch batch;
        auto* effects = engine::GameObject::Create("Pumping");
        pumping = effects->AddComponent<TubePumpingAnimation>();
        pumping->SetUp(bare, std::make_shared<EffectCurve>());
        batch.AddRoot(effects);
    }
    bare->ConnectedToExit.Raise(nullptr);
    scene.Frames(120);
    EXPECT_TRUE(pumping->IsRunning());
    EXPECT_NEAR(pumping->PastDistance(), 120 * 2 * TubeTestScene::dt, 1e-3f);
}

TEST(EffectCurve, EvaluatesBetweenKeysAndHoldsTheEndValuesOutside) {
    EffectCurve curve;
    curve.SetKeys({{1, 0}, {0, 0}, {0.5f, 1}});
    EXPECT_FLOAT_EQ(curve.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.5f);  // smooth steps meet halfway at the middle
    EXPECT_FLOAT_EQ(curve.Evaluate(2), 0);
    EXPECT_FLOAT_EQ(EffectCurve().Evaluate(0.3f), 0);
}

}  // namespace
