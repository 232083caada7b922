// Every catalogue level as the content ships it: its exits' markers are posed the way the
// draw into an exit expects.
#include <gtest/gtest.h>

#include "engine/data/Instantiate.h"
#include "game/core/Level.h"
#include "game/core/LevelContainer.h"
#include "game/tube/TubeExit.h"
#include "game/tube/TubeWaypoint.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/game/support/GameContext.h"

namespace {

using engine::Vector3;
namespace math = engine::math;

// No frame is stepped here, so the pose is read as instantiation leaves it. The count checks ahead
// of the loops keep an empty catalogue or a level without exits from passing unexamined.
TEST(CatalogueContent, EveryExitMarkerFacesTheCameraWithItsUpAlongTheWayIn) {
    gametest::GameContext ctx;
    auto container = LevelContainer::Load();
    ASSERT_TRUE(container);
    ASSERT_GE(container->Levels().size(), 8u);
    for (std::size_t i = 0; i < container->Levels().size(); ++i) {
        Level* level = engine::Instantiate<Level>(container->Levels()[i]);
        ASSERT_TRUE(level) << "level " << i + 1;
        ASSERT_FALSE(level->TubesWithExits().empty());
        for (const auto& pair : level->TubesWithExits()) {
            TubeExit* exit = pair.Exit.Get();
            ASSERT_TRUE(exit && exit->Waypoint()) << "level " << i + 1;
            const engine::Quaternion r = exit->Waypoint()->Rotation();
            // The exit's own forward axis in world space. The marker's up must match it, while the
            // marker's forward must be world -Z whichever way the exit points.
            const Vector3 wayIn = exit->transform()->rotation() * math::Forward;
            EXPECT_LT(math::Distance(r * math::Forward, Vector3(0, 0, -1)), 1e-3f) << "level " << i + 1;
            EXPECT_LT(math::Distance(r * math::Up, wayIn), 1e-3f) << "level " << i + 1;
            EXPECT_NEAR(exit->Waypoint()->Position().z, -1.25f, 1e-3f) << "level " << i + 1;
        }
        // Destruction at the end of a frame would not happen in this loop, so each level is
        // removed at once before the next is built.
        engine::Object::DestroyImmediate(level->gameObject());
    }
}

}  // namespace
