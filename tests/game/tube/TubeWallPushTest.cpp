// A tube pushed straight into a wall of a catalogue level, at the frame rates a phone may
// have: the body stays on the board, out of the walls and in front of its anchor, the
// push-back ends, and the tube can be steered again afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/Level.h"
#include "game/core/LevelContainer.h"
#include "game/economy/SkinDatabase.h"
#include "game/economy/SkinSystem.h"
#include "game/input/TubeController.h"
#include "game/tube/LayersIds.h"
#include "game/tube/Tube.h"
#include "game/tube/TubeHead.h"
#include "game/tube/TubeInput.h"
#include "game/tube/TubeMovement.h"
#include "game/tube/TubeSegment.h"
#include "tests/game/support/GameContext.h"

namespace {

using engine::Vector2;
using engine::Vector3;
namespace math = engine::math;

struct PushCase {
    float fps;
};

class TubeWallPushTest : public ::testing::TestWithParam<PushCase> {
protected:
    void SetUp() override {
        ctx.engine.GetSystem<engine::PhysicsWorld>();
        auto skins = engine::AssetDatabase::Current().Load<SkinDatabase>("skins/SkinDatabase.json");
        ASSERT_TRUE(skins);
        {
            engine::ConstructionBatch batch;
            auto* go = engine::GameObject::Create("Skins");
            go->AddComponent<SkinSystem>()->SetDatabase(skins);
            batch.AddRoot(go);
        }
        auto catalogue = LevelContainer::Load();
        ASSERT_TRUE(catalogue);
        level = engine::Instantiate<Level>(
            catalogue->Levels().at(static_cast<std::size_t>(gametest::GameContext::CatalogueIndexOf("levels/Level2.json"))));
        ASSERT_TRUE(level);
        ctx.engine.RunFrames(2);
        tube = level->Tubes().at(0);
    }

    void Frame(const Vector2& deflection) {
        const float dt = 1.0f / GetParam().fps;
        TubeController::Drive(*tube, deflection, dt, 3.0f);
        ctx.engine.Frame(dt);
    }

    // Lowest point of the body along the anchor's axis, relative to the tube's own origin.
    float LowestAlongAnchor() const {
        const Vector3 origin = tube->transform()->position();
        const Vector3 axis = tube->transform()->forward();
        float lowest = 1e9f;
        for (TubeSegment* segment : tube->Movement()->Segments()) {
            const auto p = segment->Position();
            lowest = std::min({lowest, glm::dot(p.EnterPosition - origin, axis), glm::dot(p.ExitPosition - origin, axis)});
        }
        return lowest;
    }

    gametest::GameContext ctx;
    Level* level = nullptr;
    Tube* tube = nullptr;
};

TEST_P(TubeWallPushTest, PushingStraightIntoTheWallKeepsTheBodyInFrontOfItsAnchorAndTheTubeSteerable) {
    ASSERT_TRUE(tube);
    const std::size_t segmentsBefore = tube->Movement()->Segments().size();
    int hits = 0;
    auto sub = tube->CollidedWithObstacle.Add([&](const engine::Collision&) { ++hits; });
    const float seconds = 6.0f;
    for (int i = 0; i < static_cast<int>(seconds * GetParam().fps); ++i) {
        Frame(Vector2(0, 1));
        ASSERT_GE(LowestAlongAnchor(), -0.01f) << "frame " << i;
        // The wall's near face is at y = -0.25: the head stops on touching it, its centre
        // never gets in (a whole frame in one go would carry it through at 0.3 s frames).
        ASSERT_LT(tube->Head()->Position().y, -0.25f) << "frame " << i << ": the head went into the wall";
    }
    EXPECT_GT(hits, 0);
    // A few segments more than the path to the wall needs, never a runaway.
    EXPECT_LE(tube->Movement()->Segments().size(), segmentsBefore + 6);
    // Released: the tube still goes where it is steered.
    ctx.engine.RunUntil([&] { return !tube->Input()->IsBlocked(); }, 600, 1.0f / GetParam().fps);
    const Vector3 before = tube->Head()->Position();
    for (int i = 0; i < static_cast<int>(0.5f * GetParam().fps); ++i) Frame(Vector2(1, 0));
    EXPECT_GT(math::Distance(tube->Head()->Position(), before), 0.2f);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, TubeWallPushTest,
                         ::testing::Values(PushCase{1 / 0.3f}, PushCase{4}, PushCase{8}, PushCase{15}, PushCase{30}, PushCase{60}, PushCase{144}),
                         [](const auto& info) { return std::to_string(static_cast<int>(1000 / info.param.fps + 0.5f)) + "msFrames"; });

}  // namespace
