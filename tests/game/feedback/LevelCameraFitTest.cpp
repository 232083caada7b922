// The game scene's camera follows the level: whatever the level's size and the screen's
// shape, every wall stays on screen and clear of the caption at the top and the buttons at
// the bottom, and the level still fills the free part of the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/AssetDatabase.h"
#include "engine/data/Prefab.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasScaler.h"
#include "game/core/Level.h"
#include "game/core/LevelContainer.h"
#include "game/core/LevelManager.h"
#include "game/feedback/LevelCameraFit.h"
#include "game/tube/LayersIds.h"
#include "game/tube/BoardEdges.h"
#include "tests/game/support/GameContext.h"

namespace {

using engine::Vector3;

// The bands the game scene keeps free, in pixels of the 1080x1920 reference layout: the
// caption, progress, coins, restart and the notch at the top; the skip button, the ad
// banner and the home bar at the bottom.
constexpr float kTopBand = 300;
constexpr float kBottomBand = 320;

struct Screen {
    int width, height;
};
const Screen kScreens[] = {{1080, 1920}, {1920, 1080}};

// A level walled in by four borders `width` x `height` apart, its board left as the
// catalogue's levels have it.
std::shared_ptr<engine::Prefab> WalledLevel(const std::string& name, float width, float height) {
    auto wall = [](const char* id, Vector3 size, Vector3 at) {
        return nlohmann::json{{"prefab", "prefabs/wall.json"},
                              {"name", id},
                              {"overrides", {{"box.size", {size.x, size.y, size.z}}}},
                              {"transform", {{"position", {at.x, at.y, at.z}}}}};
    };
    const float x = width * 0.5f, y = height * 0.5f;
    nlohmann::json root = {
        {"name", name},
        {"components", {{{"type", "Level"}}}},
        {"children",
         {{{"prefab", "prefabs/ground.json"}, {"name", "Ground"}, {"transform", {{"position", {0, 0, 0.5}}}}},
          wall("BorderLeft", {0.5f, height, 2}, {-x, 0, -1.25f}), wall("BorderRight", {0.5f, height, 2}, {x, 0, -1.25f}),
          wall("BorderTop", {width + 0.5f, 0.5f, 2}, {0, y, -1.25f}),
          wall("BorderBottom", {width + 0.5f, 0.5f, 2}, {0, -y, -1.25f})}}};
    return std::make_shared<engine::Prefab>(root);
}

// Every corner of the level's walls, their colliders and their bodies alike.
std::vector<Vector3> WallCorners(const Level& level) {
    std::vector<engine::Bounds> boxes;
    for (auto* c : level.gameObject()->GetComponentsInChildren<engine::BoxCollider>())
        // The invisible walls round the board need not be seen: the board is.
        if (c->gameObject()->layer() == Corvanta::Utils::LayersIds::Obstacles && !BoardEdges::IsEdge(*c))
            boxes.push_back(c->bounds());
    engine::Bounds b;
    for (auto* r : level.gameObject()->GetComponentsInChildren<engine::MeshRenderer>())
        if (r->gameObject()->name() == "Body" && r->GetWorldBounds(b)) boxes.push_back(b);
    std::vector<Vector3> corners;
    for (const engine::Bounds& box : boxes)
        for (int i = 0; i < 8; ++i)
            corners.emplace_back(i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y,
                                 i & 4 ? box.max.z : box.min.z);
    return corners;
}

}  // namespace

class LevelCameraFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedWidth_ = engine::Camera::pixelWidth();
        savedHeight_ = engine::Camera::pixelHeight();
        engine::Camera::SetScreenSize(1080, 1920);
    }
    void TearDown() override { engine::Camera::SetScreenSize(savedWidth_, savedHeight_); }

    // The game scene with its catalogue extended by code-built levels of other sizes.
    void OpenGameScene() {
        ASSERT_TRUE(ctx.LoadScene(1));
        manager = engine::FindObjectOfType<LevelManager>();
        ASSERT_TRUE(manager);
        auto catalogue = std::make_shared<LevelContainer>();
        auto levels = manager->Levels();
        levels.push_back(WalledLevel("Wide", 14, 9));
        levels.push_back(WalledLevel("Big", 12, 20));
        levels.push_back(WalledLevel("Small", 3, 3));
        catalogue->SetLevels(levels);
        manager->SetLevelContainer(catalogue);
        ctx.Step(2);
        fit = engine::FindObjectOfType<LevelCameraFit>();
        ASSERT_TRUE(fit) << "the game scene has no LevelCameraFit";
    }
    void Load(int index) {
        manager->LoadLevel(index);
        ctx.Step(2);
    }
    float CameraDistanceTo(const engine::Bounds& b) const {
        const engine::Transform* t = engine::Camera::main()->transform();
        return glm::dot(b.center() - t->position(), t->forward());
    }

    gametest::GameContext ctx;
    LevelManager* manager = nullptr;
    LevelCameraFit* fit = nullptr;

private:
    int savedWidth_ = 0, savedHeight_ = 0;
};

TEST_F(LevelCameraFitTest, EveryWallStaysOnScreenAndClearOfTheBandsForEveryLevelAndScreen) {
    OpenGameScene();
    const int count = static_cast<int>(manager->Levels().size());
    ASSERT_GE(count, 11);
    const auto* scaler = engine::FindObjectOfType<engine::ui::CanvasScaler>();
    ASSERT_TRUE(scaler);
    int walled = 0;
    for (int index = 0; index < count; ++index) {
        Load(index);
        const Level* level = manager->CurrentLevel();
        ASSERT_TRUE(level);
        const std::vector<Vector3> corners = WallCorners(*level);
        if (!corners.empty()) ++walled;
        for (const Screen& screen : kScreens) {
            engine::Camera::SetScreenSize(screen.width, screen.height);
            ctx.Step();  // a new screen size refits the same level
            const engine::Camera* camera = engine::Camera::main();
            ASSERT_TRUE(camera);
            const float scale = scaler->ScaleFactorFor({float(screen.width), float(screen.height)});
            const float top = float(screen.height) - kTopBand * scale, bottom = kBottomBand * scale;
            SCOPED_TRACE(level->gameObject()->name() + " at " + std::to_string(screen.width) + "x" +
                         std::to_string(screen.height));
            for (const Vector3& corner : corners) {
                const Vector3 p = camera->WorldToScreenPoint(corner);
                EXPECT_GT(p.z, camera->nearClipPlane());
                EXPECT_GE(p.x, 0.0f);
                EXPECT_LE(p.x, float(screen.width));
                EXPECT_GE(p.y, bottom);
                EXPECT_LE(p.y, top);
            }
            // Not merely somewhere far away: what the level shows spans most of the free
            // width or most of the free height.
            const engine::Bounds& b = fit->LevelBounds();
            float left = 1e30f, right = -1e30f, low = 1e30f, high = -1e30f;
            for (int i = 0; i < 8; ++i) {
                const Vector3 p = camera->WorldToScreenPoint(
                    {i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z});
                left = std::min(left, p.x);
                right = std::max(right, p.x);
                low = std::min(low, p.y);
                high = std::max(high, p.y);
            }
            EXPECT_TRUE(right - left > 0.8f * float(screen.width) || high - low > 0.8f * (top - bottom))
                << "spans " << right - left << " x " << high - low;
        }
        engine::Camera::SetScreenSize(1080, 1920);
    }
    EXPECT_GE(walled, 4);  // the check above saw walls, not just empty lists
}

TEST_F(LevelCameraFitTest, TheLevelsBoundsAreWhatItShowsNotTheHiddenFloor) {
    OpenGameScene();
    Load(0);  // no walls: the board decides
    ASSERT_TRUE(fit->HasBounds());
    const Vector3 size = fit->LevelBounds().size();
    // The board is 8.3 x 12.3; the floor the movement casts rays at is 40 x 60.
    EXPECT_NEAR(size.x, 8.3f, 0.05f);
    EXPECT_NEAR(size.y, 12.3f, 0.05f);
}

TEST_F(LevelCameraFitTest, ABiggerLevelMovesTheCameraBackAndItKeepsTheScenesViewDirection) {
    OpenGameScene();
    const engine::Transform* camera = engine::Camera::main()->transform();
    const engine::Quaternion rotation = camera->rotation();
    const float fieldOfView = engine::Camera::main()->fieldOfView();
    const int count = static_cast<int>(manager->Levels().size());
    Load(count - 1);  // Small
    const float small = CameraDistanceTo(fit->LevelBounds());
    Load(count - 2);  // Big
    const float big = CameraDistanceTo(fit->LevelBounds());
    EXPECT_GT(big, small * 1.5f);
    EXPECT_NEAR(glm::dot(camera->rotation(), rotation), 1.0f, 1e-5f);
    EXPECT_EQ(engine::Camera::main()->fieldOfView(), fieldOfView);
}

TEST_F(LevelCameraFitTest, WithoutALevelManagerItSaysSoAndLeavesTheCameraAlone) {
    auto* cameraObject = engine::GameObject::Create("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
    cameraObject->transform()->SetPosition({1, 2, 3});
    auto* go = engine::GameObject::Create("Fit");
    auto* lone = go->AddComponent<LevelCameraFit>();
    ctx.Step();
    EXPECT_TRUE(ctx.log.Contains("LevelCameraFit on 'Fit': no LevelManager"));
    EXPECT_FALSE(lone->FitLevel());
    EXPECT_EQ(cameraObject->transform()->position(), Vector3(1, 2, 3));
}
