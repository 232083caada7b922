// The shop in the real game, from the first scene on, with a scripted ad network; every
// press goes through the interface's event system as a finger's would.
#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/economy/HatDatabase.h"
#include "game/economy/HatSystem.h"
#include "game/economy/MoneyHandler.h"
#include "game/economy/SkinSystem.h"
#include "game/shop/RulleteShopContentViewer.h"
#include "game/shop/ShopButton.h"
#include "game/shop/ShopItemGroupView.h"
#include "game/shop/ShopItemView.h"
#include "game/shop/ShopModelViewer.h"
#include "game/shop/ShopWindow.h"
#include "game/shop/StandTurntable.h"
#include "game/shop/VIPShopContentViewer.h"
#include "game/shop/VIPShopItemView.h"
#include "game/tube/Tube.h"
#include "game/ui/MyButton.h"
#include "game/ui/TabButtonLook.h"
#include "engine/ui/RectTransform.h"
#include "game/tube/TubeSkin.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/game/shop/ShopTestSupport.h"

using engine::PlayerPrefs;
using shoptest::Tap;

namespace {

// The roulette's price as the game scene sets it (content/scenes/Game.json).
constexpr int kScenePrice = 30;

// Runs the whole game for each test and checks the shop through what a player could press and what
// gets saved. A test first writes the saved values it needs, then calls Launch, which loads the
// first scene, finds the shop's objects and waits for a level. Open then taps the shop button and
// waits for the window to ease in. From there taps, the scripted network's replies and frame steps
// alternate, and results are read from the window, PlayerPrefs and the current level. The raw
// pointers are scene objects and stay null until Launch.
class ShopScenario : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Camera::SetScreenSize(1080, 1920);
        // Both consents are stored before Launch loads the first scene, so the run starts with
        // them already accepted.
        PlayerPrefs::SetInt("PrivacyPolicyAccepted", 1);
        PlayerPrefs::SetInt("TermOfServiceAccepted", 1);
    }
    // The game up to its first playable level.
    void Launch() {
        // The network goes in before the scene loads, so that whatever the game starts on loading
        // meets the script. Its initialisation is completed by hand a few frames later.
        Corvanta::Scripts::MyAds::MyMediationAdapter::UseNetwork(network);
        ASSERT_TRUE(ctx.LoadScene(0));
        ctx.Step(3);
        network->FinishInit();
        manager = ctx.engine.FindObjectOfType<LevelManager>();
        shop = ctx.engine.FindObjectOfType<ShopWindow>();
        shopButton = ctx.engine.FindObjectOfType<ShopButton>();
        skins = ctx.engine.FindObjectOfType<SkinSystem>();
        ASSERT_TRUE(manager && shop && shopButton && skins);
        // The level appears some time after the scene does, so the helper steps until there is one
        // and gives up at the limit.
        ASSERT_TRUE(ctx.StepUntil([&] { return manager->CurrentLevel() != nullptr; }, 30));
        ctx.Step(40);  // the prompts are in
    }
    // The adapter's network is set through a static call and would outlast this test, so it is
    // taken out again for the next one.
    void TearDown() override { Corvanta::Scripts::MyAds::MyMediationAdapter::UseNetwork(nullptr); }

    void Open() {
        Tap(ctx, shopButton->Button());
        ASSERT_TRUE(shop->IsShown());
        ctx.Step(20);  // eased in
    }
    RulleteShopContentViewer* Roulette() { return shop->RulleteContentViewer(); }
    // Returns the page's own list by reference, so the page must exist and outlive the use.
    // Indices count cells from the start of that page.
    const std::vector<ShopItemView*>& RouletteCells(int page = 0) {
        return Roulette()->GroupsViews()[static_cast<std::size_t>(page)]->ItemViews();
    }
    // Reads the live material, so a model must be on the stand. The result is the tint for a good
    // not owned and the model's own colour for an owned one.
    engine::Color StandColour() { return shop->ModelViewer()->CurrentRenderer()->material()->color(); }

    gametest::GameContext ctx;
    std::shared_ptr<servicestest::ScriptedAdNetwork> network = std::make_shared<servicestest::ScriptedAdNetwork>();
    LevelManager* manager = nullptr;
    ShopWindow* shop = nullptr;
    ShopButton* shopButton = nullptr;
    SkinSystem* skins = nullptr;
};

}  // namespace

TEST_F(ShopScenario, SpinForCoinsWinASkinWatchAVipVideoLeaveAndTheReloadedLevelWearsTheSkin) {
    // Page 1's three hats are owned already (from the hat box), so the spin wins a skin.
    for (const char* hat : {"TopHat", "Cap", "Beanie"}) PlayerPrefs::SetInt(std::string(hat) + "Opened", 1);
    Launch();
    const int price = Roulette()->Price();
    ASSERT_EQ(price, kScenePrice);
    MoneyHandler::AddMoney(price + 40);
    MoneyHandler::SaveMoneyData();

    Open();
    EXPECT_EQ(shop->CurrentContentViewer(), static_cast<ShopContentViewer*>(Roulette()));
    EXPECT_FALSE(shop->RulleteTabButton()->Interactable()) << "the open tab's button marks it";
    EXPECT_TRUE(shop->VipTabButton()->Interactable());
    EXPECT_EQ(Roulette()->GroupIndexText()->text(), "1/2");
    for (int hat : {5, 6, 7}) EXPECT_TRUE(RouletteCells()[static_cast<std::size_t>(hat)]->Item()->IsPurchased());

    int celebrations = 0;
    auto celebrated = shop->Purchased.Add([&] { ++celebrations; });
    Tap(ctx, Roulette()->BuyForMoneyButton());
    EXPECT_EQ(MoneyHandler::MoneyData().Value(), 40);
    ASSERT_EQ(Roulette()->State(), RulleteShopContentViewer::EState::Roulette);
    ctx.Step(60);
    Tap(ctx, shop->VipTabButton());  // locked while it hops
    Tap(ctx, shop->ExitButton());
    EXPECT_EQ(shop->CurrentContentViewer(), static_cast<ShopContentViewer*>(Roulette()));
    EXPECT_TRUE(shop->IsShown());
    ASSERT_TRUE(ctx.StepUntil([&] { return celebrations == 1; }, 400));
    ShopItemView* won = Roulette()->SelectedItemView();
    ASSERT_TRUE(won && won->Item()->IsPurchased());
    const std::string wonSkin = PlayerPrefs::GetString("SkinName");
    EXPECT_NE(wonSkin, "Default") << "winning a skin wears it";
    EXPECT_TRUE(PlayerPrefs::GetInt("DataValue " + wonSkin) == 1) << "the roulette flag of " << wonSkin;
    EXPECT_TRUE(PlayerPrefs::GetInt("TubeSkin" + wonSkin + "Opened") == 1);
    auto* confetti = ctx.engine.FindGameObject("Confetti");
    ASSERT_TRUE(confetti);
    EXPECT_TRUE(confetti->activeSelf()) << "the controller celebrates the purchase";
    EXPECT_EQ(StandColour(), shop->ModelViewer()->ModelColor()) << "the won skin shows in its colours";
    EXPECT_NE(StandColour(), shop->ModelViewer()->OutlineColor());
    ctx.Step(65);
    ASSERT_EQ(Roulette()->State(), RulleteShopContentViewer::EState::Default);

    // Tapping a good not owned previews it tinted; tapping the won one wears it again.
    ShopItemView* other = nullptr;
    for (ShopItemView* cell : RouletteCells())
        if (!cell->Item()->IsPurchased()) other = cell;
    ASSERT_TRUE(other);
    Tap(ctx, other);
    EXPECT_EQ(StandColour(), (engine::Color{0.5f, 0.5f, 0.5f, 0.95f}));
    EXPECT_EQ(shop->ModelViewer()->CurrentRenderer()->gameObject()->layer(),
              shop->ModelViewer()->Stand()->gameObject()->layer())
        << "the model is on the stand's layer, which only the stand's camera draws";
    EXPECT_EQ(PlayerPrefs::GetString("SkinName"), wonSkin);
    Tap(ctx, RouletteCells()[5]);  // an owned hat: worn
    EXPECT_EQ(PlayerPrefs::GetString("HatName"), "TopHat");
    auto* turntable = shop->ModelViewer()->Stand()->gameObject()->GetComponent<StandTurntable>();
    EXPECT_TRUE(turntable->enabled()) << "hats turn on the stand";
    Tap(ctx, won);
    EXPECT_EQ(PlayerPrefs::GetString("SkinName"), wonSkin);
    EXPECT_FALSE(turntable->enabled()) << "skins do not";

    // One VIP video.
    Tap(ctx, shop->VipTabButton());
    auto* vip = shop->VipContentViewer();
    ASSERT_EQ(shop->CurrentContentViewer(), static_cast<ShopContentViewer*>(vip));
    auto* vipCell = dynamic_cast<VIPShopItemView*>(vip->GroupsViews()[0]->ItemViews()[1]);
    ASSERT_TRUE(vipCell);
    EXPECT_EQ(vipCell->CounterText()->text(), "0/3");
    network->RewardedLoads();
    Tap(ctx, vipCell);
    ASSERT_FALSE(network->shownPlacements.empty());
    EXPECT_EQ(network->shownPlacements.back(), "market screen btn buy vip gift");
    network->Reward();
    network->RewardedHidden();
    ctx.Step(2);
    EXPECT_EQ(vipCell->CounterText()->text(), "1/3");
    EXPECT_FALSE(vipCell->Item()->IsPurchased());
    EXPECT_EQ(celebrations, 1);

    // Leaving reloads the level at once, without an interstitial.
    Level* before = manager->CurrentLevel();
    const auto shows = network->shownPlacements.size();
    Tap(ctx, shop->ExitButton());
    EXPECT_FALSE(shop->IsShown());
    ASSERT_TRUE(ctx.StepUntil([&] { return manager->CurrentLevel() && manager->CurrentLevel() != before; }, 30));
    ctx.Step(2);
    EXPECT_EQ(network->shownPlacements.size(), shows);
    ASSERT_FALSE(manager->CurrentLevel()->Tubes().empty());
    for (Tube* tube : manager->CurrentLevel()->Tubes()) EXPECT_EQ(tube->Skin()->Name(), wonSkin);
}

TEST_F(ShopScenario, AVipGoodIsOwnedWornAndCelebratedAfterTheThirdVideoAndAnEarlyCloseCountsNothing) {
    Launch();
    Open();
    Tap(ctx, shop->VipTabButton());
    auto* vip = shop->VipContentViewer();
    auto* cell = dynamic_cast<VIPShopItemView*>(vip->GroupsViews()[0]->ItemViews()[0]);
    ASSERT_TRUE(cell);
    int celebrations = 0;
    // Subscribed before the first video, so a celebration that came too early would also be
    // counted.
    auto celebrated = shop->Purchased.Add([&] { ++celebrations; });
    struct Step {
        bool rewarded;
        const char* counter;
    };
    // Four videos are opened and three count: 1/3, then still 1/3 after the early close, then 2/3
    // and 3/3.
    for (Step s : {Step{true, "1/3"}, Step{false, "1/3"}, Step{true, "2/3"}, Step{true, "3/3"}}) {
        network->RewardedLoads();
        Tap(ctx, cell);
        // Without this call the video closes unrewarded, which is the early close of the second
        // step.
        if (s.rewarded) network->Reward();
        network->RewardedHidden();
        ctx.Step(2);
        EXPECT_EQ(cell->CounterText()->text(), s.counter);
    }
    EXPECT_TRUE(cell->Item()->IsPurchased());
    // The watched count and the ownership of a VIP good are stored under separate keys, both with
    // the VIP prefix.
    EXPECT_EQ(PlayerPrefs::GetInt("DataValue VIPStarsAdsWatched"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("DataValue VIPStarsPurchased"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("DataValue Stars")) << "the roulette flag is apart";
    EXPECT_EQ(PlayerPrefs::GetString("SkinName"), "Stars");
    EXPECT_EQ(celebrations, 1);
    // The particles hang beside the stand under their common parent, so the search starts one
    // level up.
    auto* particles = shop->ModelViewer()->Stand()->parent()->Find("PurchaseParticles");
    ASSERT_TRUE(particles);
    EXPECT_TRUE(particles->gameObject()->GetComponent<engine::ParticleSystem>()->isPlaying());
    // 4 × 60 frames are four seconds at sixty frames a second, and five more give a little slack.
    ctx.Step(4 * 60 + 5);
    EXPECT_FALSE(particles->gameObject()->GetComponent<engine::ParticleSystem>()->isPlaying()) << "stopped after 4 s";
}

TEST_F(ShopScenario, AHatFromTheBoxIsShownOwnedWhenTheShopNextOpensWithoutACelebration) {
    Launch();
    auto* hats = ctx.engine.FindObjectOfType<HatSystem>();
    // The cell is fetched before the shop opens and read again afterwards, so the same view must
    // be refreshed in place.
    ShopItemView* topHat = RouletteCells()[5];
    // The hat must start out not owned, or the checks after opening would prove nothing.
    ASSERT_FALSE(topHat->Item()->IsPurchased());
    hats->Database()->OpenHat("TopHat");  // the hat box hands it out while the game runs
    int celebrations = 0;
    // Listening starts before Open, so a celebration raised during the opening itself would be
    // caught.
    auto celebrated = shop->Purchased.Add([&] { ++celebrations; });
    Open();
    EXPECT_TRUE(topHat->Item()->IsPurchased());
    EXPECT_FALSE(topHat->LockShown());
    // Opening the hat in the database is enough: the shop writes its own flag for it by the time
    // it is open.
    EXPECT_EQ(PlayerPrefs::GetInt("DataValue TopHat"), 1);
    EXPECT_EQ(celebrations, 0);
}

TEST_F(ShopScenario, TheShopButtonShowsAtTheLevelStartAndShakesWithMoreCoinsThanASpinCosts) {
    PlayerPrefs::SetInt("DataValue MoneyDataKey", kScenePrice + 1);
    Launch();
    auto* animator = shopButton->gameObject()->GetComponent<engine::anim::Animator>();
    EXPECT_TRUE(animator->IsInState("Shake"));
}

TEST_F(ShopScenario, TheShopButtonOnlyShowsWithCoinsEqualToThePriceAndLeavesAtTheFirstInteraction) {
    PlayerPrefs::SetInt("DataValue MoneyDataKey", kScenePrice);
    Launch();
    auto* animator = shopButton->gameObject()->GetComponent<engine::anim::Animator>();
    EXPECT_FALSE(animator->IsInState("Shake"));
    EXPECT_FALSE(animator->IsInState("Hidden"));
    // A drag on the board: the tube controller claims it and the prompt leaves.
    auto& events = engine::ui::EventSystem::current();
    events.PointerDown(0, {540, 900});
    ctx.Step();
    for (int i = 1; i <= 6; ++i) {
        events.PointerMove(0, {540.0f + 20.0f * static_cast<float>(i), 900});
        ctx.Step();
    }
    events.PointerUp(0, {660, 900});
    ctx.Step(30);
    EXPECT_TRUE(animator->IsInState("Hidden") || animator->IsInState("Hiding"));
    // The skip button's prompt went with it; its hint comes ten seconds after that drag.
    auto* glow = ctx.engine.FindGameObject("SkipGlow");
    engine::GameObject* hint = nullptr;
    ctx.engine.VisitObjects([&](engine::GameObject& go) {
        if (go.name() == "SkipHint") hint = &go;
        return hint != nullptr;
    });
    ASSERT_TRUE(glow && hint);
    EXPECT_TRUE(glow->GetComponent<engine::anim::Animator>()->IsInState("Resting"));
    ctx.Step(9 * 60);
    EXPECT_FALSE(hint->activeSelf());
    ctx.Step(60);
    EXPECT_TRUE(hint->activeSelf());
    EXPECT_TRUE(hint->GetComponent<engine::anim::Animator>()->IsInState("Playing"));
}

TEST_F(ShopScenario, StartingTheGameWearsWhatThePlayerChoseAndDoesNotBuzzThoughTheTabSelectsAnOwnedGood) {
    // Zebra is owned (first cell of the roulette tab), Candy is worn.
    PlayerPrefs::SetInt("DataValue Zebra", 1);
    PlayerPrefs::SetInt("TubeSkinZebraOpened", 1);
    PlayerPrefs::SetInt("TubeSkinCandyOpened", 1);
    PlayerPrefs::SetString("SkinName", "Candy");
    Launch();
    // The tab has selected the owned Zebra cell by itself, and Candy must stay worn all the same:
    // a selection the player did not make wears nothing.
    EXPECT_EQ(Roulette()->SelectedItemView(), RouletteCells()[0]);
    EXPECT_EQ(PlayerPrefs::GetString("SkinName"), "Candy");
    for (Tube* tube : manager->CurrentLevel()->Tubes()) EXPECT_EQ(tube->Skin()->Name(), "Candy");
    Open();
    EXPECT_EQ(PlayerPrefs::GetString("SkinName"), "Candy") << "opening the shop changes nothing worn";
    // This cell is already selected, yet the tap must still count, since it is the player's first
    // own choice of it.
    Tap(ctx, RouletteCells()[0]);
    EXPECT_EQ(PlayerPrefs::GetString("SkinName"), "Zebra") << "tapping an owned skin wears it";
}

TEST_F(ShopScenario, TheStandsCameraIsOnOnlyWhileTheShopIsShownAndTheMainCameraNeverDrawsTheStand) {
    Launch();
    engine::Camera* standCamera = shop->PreviewCamera();
    ASSERT_TRUE(standCamera);
    EXPECT_FALSE(standCamera->isActiveAndEnabled()) << "closed: no preview is drawn";
    Open();
    EXPECT_TRUE(standCamera->isActiveAndEnabled());
    engine::Camera* main = engine::Camera::main();
    ASSERT_TRUE(main && main != standCamera);
    engine::Renderer* model = shop->ModelViewer()->CurrentRenderer();
    ASSERT_TRUE(model);

    // Even with the stand carried right in front of the main camera, only its own camera
    // draws the model.
    engine::Transform* stage = shop->ModelViewer()->Stand()->parent();
    // The whole stage is moved eight units ahead of the main camera, into its view. Distance or
    // direction can then no longer be what keeps the model out of its picture.
    stage->SetPosition(main->transform()->position() + main->transform()->forward() * 8.0f);
    auto& world = ctx.engine.GetSystem<engine::RenderWorld>();
    // Prepares a frame for the camera without drawing it and looks for the model's material,
    // compared by pointer. Both lists are searched because a tinted model is transparent and an
    // owned one may be opaque.
    auto drawsModel = [&](const engine::Camera& camera) {
        engine::RenderFrame frame;
        world.Prepare(engine::RenderWorld::ViewOf(camera, 1080.0f / 1920.0f), frame);
        for (const auto* batches : {&frame.opaque, &frame.transparent})
            for (const engine::DrawBatch& b : *batches)
                if (b.material == model->material().get()) return true;
        return false;
    };
    EXPECT_FALSE(drawsModel(*main));
    // The stand's camera takes the main camera's exact place and direction. It finds the model
    // from there, which proves the model was in view and the layer alone hid it from the main
    // camera.
    standCamera->transform()->SetPosition(main->transform()->position());
    standCamera->transform()->SetRotation(main->transform()->rotation());
    EXPECT_TRUE(drawsModel(*standCamera));

    Tap(ctx, shop->ExitButton());
    EXPECT_FALSE(standCamera->isActiveAndEnabled());
}

TEST_F(ShopScenario, TheOpenTabsButtonLooksRaisedAndBrightAndTheOtherOnePale) {
    Launch();
    Open();
    auto* roulette = shop->RulleteTabButton()->GetComponent<TabButtonLook>();
    auto* vip = shop->VipTabButton()->GetComponent<TabButtonLook>();
    ASSERT_TRUE(roulette && vip);
    // If the two colours were equal, the colour checks below could not tell an open tab from a
    // closed one.
    ASSERT_NE(roulette->OpenColor(), roulette->ClosedColor());
    auto height = [](MyButton* b) { return b->GetComponent<engine::ui::RectTransform>()->anchoredPosition().y; };
    struct Expect {
        MyButton* tap;
        bool rouletteOpen;
    };
    // The first case taps nothing and checks the shop as it opens. The other two go to the VIP tab
    // and back, so each button is seen both gaining and losing the open look.
    for (Expect e : {Expect{nullptr, true}, Expect{shop->VipTabButton(), false}, Expect{shop->RulleteTabButton(), true}}) {
        if (e.tap) Tap(ctx, e.tap);
        ctx.Step();
        EXPECT_EQ(roulette->ShowsOpen(), e.rouletteOpen);
        EXPECT_EQ(vip->ShowsOpen(), !e.rouletteOpen);
        // Colour is read from the button's image and not from the look component, so the state
        // must really have been applied.
        EXPECT_EQ(shop->RulleteTabButton()->ButtonImage()->color(),
                  e.rouletteOpen ? roulette->OpenColor() : roulette->ClosedColor());
        EXPECT_EQ(shop->VipTabButton()->ButtonImage()->color(), e.rouletteOpen ? vip->ClosedColor() : vip->OpenColor());
        // The two tabs sit side by side; the open one stands higher, whichever it is.
        EXPECT_EQ(height(shop->RulleteTabButton()) > height(shop->VipTabButton()), e.rouletteOpen);
    }
}

TEST_F(ShopScenario, WithTooFewCoinsTheSpinButtonIsGreyedWithItsPriceAndATapSaysNotEnoughCoins) {
    Launch();
    const int price = Roulette()->Price();
    ASSERT_GT(price, 1);
    MoneyHandler::AddMoney(price - 1);
    Open();
    MyButton* spin = Roulette()->BuyForMoneyButton();
    auto* look = spin->GetComponent<engine::ui::CanvasGroup>();
    ASSERT_TRUE(look);
    EXPECT_FLOAT_EQ(look->alpha(), RulleteShopContentViewer::TooPoorAlpha) << "greyed";
    const auto* priceText = spin->transform()->Find("Price")->gameObject()->GetComponent<engine::ui::Text>();
    EXPECT_EQ(priceText->text(), std::to_string(price)) << "with its price";
    engine::ui::Text* answer = Roulette()->NotEnoughCoinsText();
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->gameObject()->activeInHierarchy());

    Tap(ctx, spin);
    EXPECT_TRUE(answer->gameObject()->activeInHierarchy()) << "a tap is answered";
    EXPECT_EQ(answer->text(), "Not enough coins");
    EXPECT_EQ(MoneyHandler::Balance(), price - 1);
    EXPECT_EQ(Roulette()->State(), RulleteShopContentViewer::EState::Default);
    ctx.Step(static_cast<int>(RulleteShopContentViewer::NotEnoughCoinsSeconds * 60) + 5);
    EXPECT_FALSE(answer->gameObject()->activeInHierarchy()) << "for a moment only";

    MoneyHandler::AddMoney(1);
    EXPECT_FLOAT_EQ(look->alpha(), 1.0f) << "enough coins: the button looks pressable again";
    Tap(ctx, spin);
    EXPECT_EQ(Roulette()->State(), RulleteShopContentViewer::EState::Roulette);
    EXPECT_FALSE(answer->gameObject()->activeInHierarchy());
}

namespace {
// Whether anything the cell draws after its good's icon covers the icon's middle (a tint).
bool SomethingCoversTheIcon(ShopItemView* cell) {
    engine::ui::Canvas::UpdateAllLayouts();
    engine::Transform* icon = cell->transform()->Find("Icon");
    if (!icon) return true;
    const auto centre = icon->gameObject()->GetComponent<engine::ui::RectTransform>()->screenRect().center();
    bool afterIcon = false, covered = false;
    std::function<void(engine::Transform*)> walk = [&](engine::Transform* t) {
        if (!t->gameObject()->activeInHierarchy()) return;
        if (afterIcon)
            if (auto* image = t->gameObject()->GetComponent<engine::ui::Image>(); image && image->enabled()) {
                const auto r = t->gameObject()->GetComponent<engine::ui::RectTransform>()->screenRect();
                if (centre.x > r.x && centre.x < r.x + r.width && centre.y > r.y && centre.y < r.y + r.height)
                    covered = true;
            }
        if (t == icon) afterIcon = true;
        for (int i = 0; i < t->childCount(); ++i) walk(t->GetChild(i));
    };
    walk(cell->transform());
    return covered;
}
}  // namespace

TEST_F(ShopScenario, AHighlightedCellFramesItsGoodAndDrawsNothingOverItsIcon) {
    Launch();
    Open();
    for (ShopContentViewer* tab : {static_cast<ShopContentViewer*>(Roulette()), static_cast<ShopContentViewer*>(shop->VipContentViewer())}) {
        if (tab != Roulette()) Tap(ctx, shop->VipTabButton());
        ctx.Step(10);
        ShopItemView* cell = tab->GroupsViews()[0]->ItemViews()[1];
        Tap(ctx, cell);
        ctx.Step(2);
        ASSERT_TRUE(cell->IsHighlighted());
        EXPECT_FALSE(SomethingCoversTheIcon(cell)) << "the highlight tints the good on " << cell->gameObject()->name();
    }
}
