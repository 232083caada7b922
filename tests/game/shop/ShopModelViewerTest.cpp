// The preview stand on its own: the model it is given shows in its own colour when owned and
// in the grey tint when not, takes the stand's layer, and is sized to the stand's frame.
#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/data/Prefab.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/shop/ShopModelViewer.h"

namespace {

constexpr int kStandLayer = 12;

// A sphere of the given radius coloured by its material only, the way hats come.
std::shared_ptr<engine::Prefab> Ball(float radius, const char* colour) {
    return std::make_shared<engine::Prefab>(nlohmann::json{
        {"name", "Ball"},
        {"components",
         {{{"type", "MeshFilter"}, {"mesh", {{"shape", "sphere"}, {"radius", radius}}}},
          {{"type", "MeshRenderer"}, {"materials", {{{"shader", "Lit"}, {"color", colour}}}}}}}});
}

class ShopModelViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* stand = engine::GameObject::Create("Stand");
        stand->SetLayer(kStandLayer);
        stand->transform()->SetPosition({-100, 0.1f, 5});
        viewer = stand->AddComponent<ShopModelViewer>();
    }
    engine::Color Shown() const { return viewer->CurrentRenderer()->material()->color(); }

    engine::Engine engine_;
    ShopModelViewer* viewer = nullptr;
};

struct OwnershipCase {
    const char* name;
    bool owned;
    engine::Color expected;
    bool blended;  // the tint's opacity shows
};

class StandOwnershipTest : public ShopModelViewerTest, public ::testing::WithParamInterface<OwnershipCase> {};

TEST_P(StandOwnershipTest, AModelColouredByItsMaterialKeepsThatColourOwnedAndTurnsSeeThroughGreyWhenNot) {
    viewer->SetModel(Ball(0.3f, "#3366ff"), GetParam().owned, true);
    ASSERT_TRUE(viewer->CurrentRenderer());
    EXPECT_EQ(Shown(), GetParam().expected);
    EXPECT_EQ(viewer->CurrentRenderer()->material()->isTransparent(), GetParam().blended);
    // Switching ownership on the same model goes both ways.
    viewer->SetVisibility(!GetParam().owned);
    EXPECT_NE(Shown(), GetParam().expected);
    viewer->SetVisibility(GetParam().owned);
    EXPECT_EQ(Shown(), GetParam().expected);
    EXPECT_EQ(viewer->CurrentRenderer()->material()->isTransparent(), GetParam().blended);
}

INSTANTIATE_TEST_SUITE_P(
    Goods, StandOwnershipTest,
    ::testing::Values(OwnershipCase{"Owned", true, engine::Color{0.2f, 0.4f, 1.0f, 1.0f}, false},
                      OwnershipCase{"NotOwned", false, engine::Color{0.5f, 0.5f, 0.5f, 0.95f}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopModelViewerTest, TheModelTakesTheStandsLayerSoOnlyTheStandsCameraDrawsIt) {
    viewer->SetModel(Ball(0.3f, "#ffffff"), true, false);
    ASSERT_TRUE(viewer->CurrentModel());
    EXPECT_EQ(viewer->CurrentModel()->layer(), kStandLayer);
    EXPECT_EQ(viewer->CurrentRenderer()->gameObject()->layer(), kStandLayer);
}

struct FitCase {
    const char* name;
    float radius;
    engine::Vector2 fit;
    float expectedDiameter;  // the smaller of the two limits wins
    bool rests;              // on the stand; otherwise where the model puts itself (centred)
};

class StandFitTest : public ShopModelViewerTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(StandFitTest, AFittedGoodFillsTheStandsFrameRestingOnItAndCentredOnItsAxis) {
    viewer->SetFitSize(GetParam().fit);
    viewer->SetModel(Ball(GetParam().radius, "#ffffff"), true, false);
    engine::Bounds box;
    ASSERT_TRUE(viewer->CurrentRenderer()->GetWorldBounds(box));
    const engine::Vector3 stand = viewer->transform()->position();
    EXPECT_NEAR(box.size().y, GetParam().expectedDiameter, 0.02f);
    EXPECT_NEAR(GetParam().rests ? box.min.y : box.center().y, stand.y, 0.01f);
    EXPECT_NEAR(box.center().x, stand.x, 0.01f);
    EXPECT_NEAR(box.center().z, stand.z, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, StandFitTest,
                         ::testing::Values(FitCase{"SmallHatGrowsToTheHeight", 0.2f, {4.6f, 1.9f}, 1.9f, true},
                                           FitCase{"LargeModelShrinksToTheWidth", 3.0f, {1.5f, 4.0f}, 1.5f, true},
                                           FitCase{"NoFitKeepsItsSize", 0.4f, {0, 0}, 0.8f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
