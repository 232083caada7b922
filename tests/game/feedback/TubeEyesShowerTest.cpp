// The eyes on the tubes of the real game scene (level 8: four tubes).
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Transform.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/core/Statistics.h"
#include "game/feedback/EyeAnimationKeywords.h"
#include "game/feedback/Eyes.h"
#include "game/feedback/TubeEyesShower.h"
#include "game/input/TubeSelectionSystem.h"
#include "game/tube/Tube.h"
#include "game/tube/TubeExit.h"
#include "game/tube/TubeHead.h"
#include "game/tube/TubeWaypoint.h"
#include "tests/game/support/GameContext.h"

namespace {

using engine::Vector3;

class TubeEyesShowerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Screen size and level number are set before the scene loads, so that it comes up on the
        // wanted level.
        engine::Camera::SetScreenSize(1080, 1920);
        Statistics::SetCurrentLevelNumber(gametest::GameContext::CatalogueIndexOf("levels/Level8.json"));  // four tubes
        ASSERT_TRUE(ctx.LoadScene(1));
        ctx.Step(2);
        manager = ctx.engine.FindObjectOfType<LevelManager>();
        selection = ctx.engine.FindObjectOfType<TubeSelectionSystem>();
        shower = ctx.engine.FindObjectOfType<TubeEyesShower>();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests may use these
        // pointers without checking them again.
        ASSERT_TRUE(manager && manager->CurrentLevel() && selection && shower);
        // A copy of the level's list. It stays usable while this level is loaded, which holds in
        // every test here because none of them loads another.
        tubes = manager->CurrentLevel()->Tubes();
        ASSERT_EQ(tubes.size(), 4u);
    }
    // Which tubes have open eyes, in level order ("1" open, "0" shut, "-" none).
    std::string OpenEyes() const {
        std::string s;
        for (Tube* t : tubes) {
            Eyes* e = shower->EyesOf(t);
            s += !e ? '-' : (e->IsClosed() ? '0' : '1');
        }
        return s;
    }

    gametest::GameContext ctx;
    LevelManager* manager = nullptr;
    TubeSelectionSystem* selection = nullptr;
    TubeEyesShower* shower = nullptr;
    std::vector<Tube*> tubes;
};

}  // namespace

TEST_F(TubeEyesShowerTest, EveryTubeGetsEyesAndOnlyTheSelectedTubesAreOpen) {
    EXPECT_EQ(shower->EyesCount(), 4);
    // The selector picks the first tube after the eyes were made, so its eyes open.
    ASSERT_EQ(selection->Selected(), tubes[0]);
    // No frame is stepped between a selection change and its check in this test, so the eyes must
    // open and shut within the Select or Deselect call itself.
    EXPECT_EQ(OpenEyes(), "1000");
    selection->Select(tubes[2]);
    EXPECT_EQ(OpenEyes(), "0010");
    selection->Deselect();
    EXPECT_EQ(OpenEyes(), "0000");
}

TEST_F(TubeEyesShowerTest, ALevelLoadShutsEveryTubesEyes) {
    // The same level raised again: the selection does not change, so nothing opens them.
    manager->OnLevelLoaded.Raise();
    // Still four: raising the event again must not leave a second set of eyes on any tube.
    EXPECT_EQ(shower->EyesCount(), 4);
    EXPECT_EQ(OpenEyes(), "0000");
    ctx.Step(30);
    // The closed flag above changes at once, but the animator needs frames to reach its sleeping
    // state, hence the 30 steps before this.
    for (Tube* t : tubes) EXPECT_EQ(shower->EyesOf(t)->Animator()->currentStateName(), "Asleep");
}

TEST_F(TubeEyesShowerTest, ACollisionRollsTheEyesTwiceAndThenThePupilsFollowTheExitAgain) {
    Eyes* eyes = shower->EyesOf(tubes[0]);
    int rolls = 0;
    // Counts entries into the state instead of polling its name, since two rolls in a row could
    // look like a single long one.
    auto sub = eyes->Animator()->StateEntered("Roll").Add([&] { ++rolls; });
    ctx.Step(20);
    tubes[0]->CollidedWithObstacle.Raise(engine::Collision{});
    // The count is already set when Raise returns; the state itself only changes with the next
    // step.
    EXPECT_EQ(eyes->Animator()->GetInteger(EyeAnimationKeywords::RollCount), 2);
    EXPECT_TRUE(eyes->IsAnimated());
    ctx.Step();
    EXPECT_EQ(eyes->Animator()->currentStateName(), "Roll");
    ASSERT_TRUE(ctx.StepUntil([&] { return eyes->Animator()->IsInState("Opened"); }, 120));
    EXPECT_EQ(rolls, 2);

    // Then the pupils settle where the exit is, as far as they reach.
    ctx.Step(60);
    TubeExit* exit = nullptr;
    ASSERT_TRUE(manager->CurrentLevel()->TryGetExit(tubes[0], exit) && exit);
    const Vector3 rest = eyes->LeftEyeCenter()->position() + eyes->Offset();
    Vector3 toExit = exit->Waypoint()->Position() - eyes->LeftEyeCenter()->position();
    toExit.z = 0;
    // The pupil moves from its rest towards the exit by the inner radius at most. With a radius of
    // 0.1, an exit 5 away moves it 0.1, and one 0.04 away moves it just 0.04. The direction is
    // flattened in z, so the pupil keeps its depth.
    const Vector3 expected = rest + glm::normalize(toExit) * std::min(eyes->InnerRadius(), glm::length(toExit));
    EXPECT_NEAR(glm::distance(eyes->LeftPupil()->position(), expected), 0, 0.005f);
}

TEST_F(TubeEyesShowerTest, ATubeInItsExitLosesItsEyesAndTheOthersKeepTheirs) {
    TubeExit* exit = nullptr;
    ASSERT_TRUE(manager->CurrentLevel()->TryGetExit(tubes[1], exit));
    // Fetched before the event, because afterwards EyesOf returns null for this tube and the
    // object could not be reached.
    engine::GameObject* eyesObject = shower->EyesOf(tubes[1])->gameObject();
    tubes[1]->ConnectedToExit.Raise(exit);
    EXPECT_EQ(shower->EyesOf(tubes[1]), nullptr);
    EXPECT_EQ(shower->EyesCount(), 3);
    ctx.Step();
    // The shower lets go of the eyes during the event, while their object is only expected to be
    // gone after the following step.
    EXPECT_FALSE(eyesObject->IsAlive());
    // Later events of that tube find no eyes and do nothing.
    tubes[1]->CollidedWithObstacle.Raise(engine::Collision{});
    tubes[1]->ConnectedToExit.Raise(exit);
    // The first tube is still the selected one, so its eyes stay open; the dash is the tube that
    // has none left.
    EXPECT_EQ(OpenEyes(), "1-00");
}

struct RollCase {
    float headRollDegrees;
};

// Each roll case runs the whole SetUp again, so the head starts from the scene's own pose and
// turns do not add up between cases.
class EyesRideOnTheHeadTest : public TubeEyesShowerTest, public ::testing::WithParamInterface<RollCase> {};

TEST_P(EyesRideOnTheHeadTest, TheEyesKeepTheHeadsPositionButOnlyItsMirroredRoll) {
    engine::Transform* point = tubes[0]->Head()->EyesPoint();
    // Turn the head about the depth axis, and tip it, which the eyes ignore.
    engine::Transform* head = tubes[0]->Head()->transform();
    // Multiplying from the left turns the head about the world axes: first 20 degrees of tipping
    // about x, then the roll about z.
    head->SetRotation(engine::math::Euler(20, 0, 0) * head->rotation());
    head->SetRotation(engine::math::AngleAxis(GetParam().headRollDegrees, {0, 0, 1}) * head->rotation());
    ctx.Step();
    Eyes* eyes = shower->EyesOf(tubes[0]);
    EXPECT_NEAR(glm::distance(eyes->Position(), point->position()), 0, 1e-5f);
    const Vector3 euler = engine::math::EulerAngles(eyes->Rotation());
    EXPECT_NEAR(euler.x, 0, 1e-3f);
    EXPECT_NEAR(euler.y, 0, 1e-3f);
    // Mirrored means the opposite angle, brought into 0 to 360: a point at 35 degrees expects 325,
    // and one at 0 gives 360, which wraps to 0.
    const float expected = std::fmod(360.0f - point->eulerAngles().z, 360.0f);
    // Wraps the difference into -180 to 180, so angles on either side of the full turn count as
    // close. For 359.995 against 0, 899.995 modulo 360 is 179.995, and less 180 that leaves
    // -0.005, within the tolerance.
    EXPECT_NEAR(std::fmod(euler.z - expected + 540.0f, 360.0f) - 180.0f, 0, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Rolls, EyesRideOnTheHeadTest, ::testing::Values(RollCase{0}, RollCase{35}, RollCase{-90}, RollCase{170}));
