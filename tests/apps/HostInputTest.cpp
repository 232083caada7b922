// The real game scene run by the hosts' session and played only through the host input, as
// a window or a page feeds it: positions in pixels from the top-left, one event at a time,
// frames in between.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "apps/tubula/host/GameSession.h"
#include "engine/base/StaticState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/input/TubeSelectionSystem.h"
#include "engine/data/Prefab.h"
#include "game/tube/Tube.h"
#include "game/tube/TubeHead.h"
#include "game/tube/TubeSegment.h"
#include "tests/apps/ConsentTap.h"

namespace {

namespace fs = std::filesystem;
using engine::Vector2;
using engine::Vector3;
using tubula::PointerPhase;

constexpr int kWidth = 1080, kHeight = 1920;
// A catalogue level with more than one tube, found by its file wherever the catalogue puts it.
constexpr const char* kTwoTubeLevel = "levels/Level4.json";

// Counts the presses that reach it through its object's collider.
class MouseDownCounter : public engine::Component {
public:
    int presses = 0;
    void OnMouseDown() override { ++presses; }
};

// Each test gets a fresh game on a level with at least two tubes. The pointers lead into the
// running session, and `level` is the level loaded in SetUp, so a test that loads another has to
// fetch it itself.
class HostInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Static state outlives a test within one process, so it is cleared here before the
        // session starts and again in TearDown.
        engine::ResetStaticState();
        // Named after the running test so that different tests do not share saved data, and
        // emptied below in case an earlier run left files.
        dataDir = fs::temp_directory_path() /
                  ("tubula-host-input-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dataDir);
        tubula::HostOptions options;
        options.mode = tubula::HostMode::Headless;
        options.contentDir = std::string(TUBULA_SOURCE_DIR) + "/content";
        options.dataDir = dataDir.string();
        // Has to agree with kHeight, which Host uses to flip y; another size would send presses to
        // the wrong place.
        session.SetScreenSize(kWidth, kHeight);
        ASSERT_TRUE(session.Start(options, false));
        Step(2);
        // The emptied data folder makes each test a first start, so the pop-up must go before a
        // press can reach the game.
        ASSERT_TRUE(hosttest::AcceptConsentByTap(session));
        manager = session.engine().FindObjectOfType<LevelManager>();
        selection = session.engine().FindObjectOfType<TubeSelectionSystem>();
        joystick = session.engine().FindObjectOfType<engine::ui::Joystick>();
        ASSERT_TRUE(manager && selection && joystick);
        // Empty catalogue entries are passed over. If the file is not found the index stays -1,
        // and the assertion below stops before it reaches LoadLevel.
        for (std::size_t i = 0; i < manager->Levels().size(); ++i)
            if (manager->Levels()[i] && manager->Levels()[i]->assetPath() == kTwoTubeLevel) twoTubeIndex = static_cast<int>(i);
        ASSERT_GE(twoTubeIndex, 0);
        manager->LoadLevel(twoTubeIndex);
        Step(2);
        level = manager->CurrentLevel();
        ASSERT_TRUE(level && level->Tubes().size() >= 2);
    }
    void TearDown() override {
        engine::ResetStaticState();
        // Taking the error code keeps a failed removal from throwing.
        std::error_code ec;
        fs::remove_all(dataDir, ec);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) session.Frame(1.0f / 60.0f);
    }
    // Screen point (origin bottom-left) of a world point.
    Vector2 ScreenOf(const Vector3& world) const {
        const Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
        return Vector2(p.x, p.y);
    }
    // What a host reports: pixels from the top-left.
    void Host(PointerPhase phase, const Vector2& screen) { session.Pointer(phase, screen.x, kHeight - screen.y); }
    // Runs a frame after each half, so the press is seen held before it is released.
    void Tap(const Vector2& screen) {
        Host(PointerPhase::Down, screen);
        Step();
        Host(PointerPhase::Up, screen);
        Step();
    }
    Vector2 SecondTube() const { return ScreenOf(level->Tubes().at(1)->FirstSegment()->Position().EnterPosition); }
    // The counter on the object of the collider a press at `screen` reaches.
    MouseDownCounter* CounterUnder(const Vector2& screen) {
        // Null when the ray meets no collider within 1000 units. Each successful call adds another
        // counter, so a test keeps the pointer it gets instead of asking again.
        engine::RaycastHit hit;
        auto& physics = session.engine().GetSystem<engine::PhysicsWorld>();
        const engine::Ray ray = engine::Camera::main()->ScreenPointToRay(Vector3(screen, 0));
        if (!physics.Raycast(ray, hit, 1000.0f)) return nullptr;
        return hit.collider->gameObject()->AddComponent<MouseDownCounter>();
    }
    engine::ui::Canvas* GameCanvas() { return session.engine().FindObjectOfType<engine::ui::Canvas>(); }
    // A button of `size` pixels centred on `screen`, on the game's canvas.
    engine::ui::Button* ButtonAt(const Vector2& screen, float size) {
        auto* rt = engine::ui::RectTransform::Create("TestButton", GameCanvas()->transform());
        // Anchored to the bottom-left corner, the same origin that screen points count from.
        rt->SetAnchors(Vector2(0), Vector2(0));
        rt->SetSizeDelta(Vector2(size));
        // Turns pixels into units of a canvas 1080 wide. With kWidth at 1080 the factor is 1; a
        // width of 540 would double the position.
        rt->SetAnchoredPosition(screen * (1080.0f / kWidth));
        rt->gameObject()->AddComponent<engine::ui::Image>();
        return rt->gameObject()->AddComponent<engine::ui::Button>();
    }

    fs::path dataDir;
    int twoTubeIndex = -1;
    tubula::GameSession session;
    LevelManager* manager = nullptr;
    TubeSelectionSystem* selection = nullptr;
    engine::ui::Joystick* joystick = nullptr;
    Level* level = nullptr;
};

TEST_F(HostInputTest, APressAndReleaseBetweenTwoFramesStillSelectsTheTube) {
    // Rules out that the second tube was selected before any press.
    ASSERT_EQ(selection->Selected(), level->Tubes().at(0));
    const Vector2 at = SecondTube();
    // There is no Step between the two events: input that looked only at the pointer's latest
    // state in the next frame would find it up and miss the press.
    Host(PointerPhase::Down, at);
    Host(PointerPhase::Up, at);
    Step();
    EXPECT_EQ(selection->Selected(), level->Tubes().at(1));
    EXPECT_FALSE(joystick->IsDragged());
}

TEST_F(HostInputTest, APressOnAButtonOverATubeSelectsNothingAndABesideItSelectsTheTube) {
    const Vector2 tube = SecondTube();
    // The pick reaches a unit around the press, so a press a little off the segment still
    // picks the tube; the button is smaller than that offset.
    const float unit = glm::length(ScreenOf(Vector3(1, 0, 0)) - ScreenOf(Vector3(0, 0, 0)));
    // The button is 0.4 units wide and reaches 0.2 from its centre, so a press at 0.6 lands 0.4
    // clear of its edge and still within the one-unit pick.
    const Vector2 beside = tube + Vector2(0.6f * unit, 0);
    int clicks = 0;
    auto sub = ButtonAt(tube, 0.4f * unit)->onClick.Add([&] { ++clicks; });
    Step();
    // Finding a collider here gives the zero count below its meaning: something was there to be
    // pressed, and the button kept the press from it.
    MouseDownCounter* underButton = CounterUnder(tube);
    ASSERT_NE(underButton, nullptr);

    Tap(tube);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(selection->Selected(), level->Tubes().at(0)) << "the button took the press";
    EXPECT_EQ(underButton->presses, 0) << "nor did the collider under the button hear it";

    // Added only now, so its count cannot include the tap on the button.
    MouseDownCounter* besideCounter = CounterUnder(beside);
    ASSERT_NE(besideCounter, nullptr);
    Tap(beside);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(selection->Selected(), level->Tubes().at(1));
    EXPECT_EQ(besideCounter->presses, 1);
}

TEST_F(HostInputTest, AModalFullScreenCanvasBlocksEverythingBelowIt) {
    auto* rt = engine::ui::RectTransform::Create("Modal");
    auto* canvas = rt->gameObject()->AddComponent<engine::ui::Canvas>();
    rt->gameObject()->AddComponent<engine::ui::CanvasScaler>();
    // Sorted above the game's canvas, so the cover comes before the game's own controls.
    canvas->SetSortingOrder(GameCanvas()->sortingOrder() + 10);
    auto* cover = engine::ui::RectTransform::Create("Cover", rt);
    cover->SetAnchors(Vector2(0), Vector2(1));
    cover->gameObject()->AddComponent<engine::ui::Image>();
    Step();
    const Vector2 tube = SecondTube();
    MouseDownCounter* counter = CounterUnder(tube);
    ASSERT_NE(counter, nullptr);
    // A baseline, since earlier taps such as the consent one may have been counted already; only
    // the difference matters.
    const int scenePresses = session.engine().GetSystem<engine::ui::EventSystem>().scenePressCount();
    const Vector3 head = level->Tubes().at(0)->Head()->Position();

    Tap(tube);
    // A drag on the cover steers nothing either.
    Host(PointerPhase::Down, Vector2(kWidth * 0.5f, kHeight * 0.3f));
    // Ten moves of 16 pixels make a 160-pixel drag, as long as the strokes that steer a tube in
    // the level-load test, so a still head is not due to a short stroke.
    for (int i = 1; i <= 10; ++i) {
        Host(PointerPhase::Move, Vector2(kWidth * 0.5f, kHeight * 0.3f + 16.0f * i));
        Step();
    }
    Host(PointerPhase::Up, Vector2(kWidth * 0.5f, kHeight * 0.3f + 160.0f));
    Step();
    EXPECT_EQ(selection->Selected(), level->Tubes().at(0));
    EXPECT_EQ(counter->presses, 0);
    EXPECT_EQ(session.engine().GetSystem<engine::ui::EventSystem>().scenePressCount(), scenePresses);
    EXPECT_FALSE(joystick->IsDragged());
    EXPECT_EQ(level->Tubes().at(0)->Head()->Position(), head);
}

TEST_F(HostInputTest, AFingerHeldThroughALevelLoadLetsGoAndTheNextPressSteersTheNewFirstTube) {
    // Starting from the second tube gives the later check its force: after the load the selection
    // has to move to a first tube, not merely stay on one.
    Tap(SecondTube());
    ASSERT_EQ(selection->Selected(), level->Tubes().at(1));
    const Vector2 press(kWidth * 0.5f, kHeight * 0.25f);
    Host(PointerPhase::Down, press);
    Step();
    // The finger goes 40, 80, 120 and 160 pixels up; the loop after the load carries on from 200
    // to 320, so it is one unbroken gesture.
    for (int i = 1; i <= 4; ++i) {
        Host(PointerPhase::Move, press + Vector2(0, 40.0f * i));
        Step();
    }
    // Without a drag and a lock in force here, the checks after the load would pass on a gesture
    // that never began.
    ASSERT_TRUE(joystick->IsDragged());
    ASSERT_TRUE(selection->SelectionIsLocked());

    // The next level comes while the finger stays down and keeps moving.
    manager->LoadLevel(twoTubeIndex);
    Step();
    Level* next = manager->CurrentLevel();
    // From here on the test works with `next`, because `level` still points to the level that was
    // replaced.
    ASSERT_NE(next, level);
    EXPECT_FALSE(joystick->IsDragged()) << "the joystick let go";
    EXPECT_FALSE(selection->SelectionIsLocked());
    EXPECT_EQ(selection->Selected(), next->Tubes().at(0));
    Tube* first = next->Tubes().at(0);
    const Vector3 before = first->Head()->Position();
    for (int i = 5; i <= 8; ++i) {
        Host(PointerPhase::Move, press + Vector2(0, 40.0f * i));
        Step();
    }
    EXPECT_FALSE(joystick->IsDragged()) << "the rest of the old gesture steers nothing";
    EXPECT_EQ(first->Head()->Position(), before);
    // Ends the old gesture where its last move left it, so the next Down begins a new one.
    Host(PointerPhase::Up, press + Vector2(0, 320.0f));
    Step();

    // The next press steers the new level's first tube, wherever it points.
    const Vector3 start = first->Head()->Position();
    float moved = 0;
    // The tube may not be free to go every way, so up to four directions are tried. The largest
    // distance from `start` is kept, and the first beyond 0.05 units ends the loop.
    for (const Vector2 direction : {Vector2(0, 1), Vector2(1, 0), Vector2(-1, 0), Vector2(0, -1)}) {
        Host(PointerPhase::Down, press);
        Step();
        for (int i = 1; i <= 4; ++i) {
            Host(PointerPhase::Move, press + direction * (40.0f * i));
            Step();
        }
        EXPECT_TRUE(joystick->IsDragged());
        // The stroke is held for 20 frames, a third of a second, to give the head time to travel
        // before the release.
        Step(20);
        Host(PointerPhase::Up, press + direction * 160.0f);
        Step();
        moved = std::max(moved, glm::length(first->Head()->Position() - start));
        if (moved > 0.05f) break;
    }
    EXPECT_GT(moved, 0.05f);
}

}  // namespace
