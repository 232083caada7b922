// The editor as a player uses it, through the pointer router: opened from the settings card,
// a tube, its exit and a wall drawn with a finger on the board, the draft kept in storage,
// proven by the installed prover (a scripted one here: the real one runs in another process)
// with its progress shown, the link given out once proven, "no way found" otherwise, and the
// drawing tried as a shared level that gives out no link; and the daily puzzle.
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "apps/tubula/host/SharedLevels.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/services/SimulatedAdSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/core/SharedLevel.h"
#include "game/levelcode/LevelCode.h"
#include "game/services/MyAdsManager.h"
#include "game/services/MyPoliciesManager.h"
#include "game/services/MyPoliciesPopUp.h"
#include "game/share/DailyPuzzle.h"
#include "game/share/LevelEditor.h"
#include "game/share/LevelProver.h"
#include "game/share/SharedLevelWindow.h"
#include "game/ui/GameWindow.h"
#include "game/ui/MyButton.h"
#include "game/ui/SceneUI.h"
#include "game/ui/SettingButton.h"
#include "tests/game/support/GameContext.h"

namespace {

using engine::Vector2;
using Tool = LevelDraft::Tool;

constexpr int kWidth = 1080, kHeight = 1920;

// Answers what the test tells it to, one poll at a time.
class ScriptedProver : public LevelProver {
public:
    std::vector<Progress> answers;
    std::vector<std::string> started;
    std::size_t next = 0;
    void Start(const std::string& text) override {
        started.push_back(text);
        next = 0;
    }
    void StartDaily(const std::string& date) override { Start("daily:" + date); }
    Progress Poll() override { return next < answers.size() ? answers[next++] : answers.back(); }
    void Cancel() override {}
};

class LevelEditorScenarioTest : public ::testing::Test {
protected:
    LevelEditorScenarioTest() {
        SharedLevel::Reset();
        tubula::InstallSharedLevels([this](const std::string& code) { links.push_back(code); });
        auto scripted = std::make_unique<ScriptedProver>();
        prover = scripted.get();
        LevelProver::Install(std::move(scripted));
        engine::services::SimulatedAdSettings::SetLaunchOverrides("fill=0");
        engine::Camera::SetScreenSize(kWidth, kHeight);
    }
    ~LevelEditorScenarioTest() override {
        engine::services::SimulatedAdSettings::SetLaunchOverrides("");
        LevelProver::Install(nullptr);
        SharedLevel::Reset();
    }
    void TearDown() override {
        if (!HasFailure()) return;
        for (const auto& line : ctx.log.Lines()) std::cout << "  | " << line.text << "\n";
    }

    engine::ui::EventSystem& events() { return engine::ui::EventSystem::current(); }
    void Tap(const engine::Component* c) {
        ASSERT_TRUE(c);
        engine::ui::Canvas::UpdateAllLayouts();
        const Vector2 at = c->GetComponent<engine::ui::RectTransform>()->screenRect().center();
        events().PointerDown(0, at);
        ctx.Step();
        events().PointerUp(0, at);
        ctx.Step();
    }
    // The centre of a board cell on the screen.
    Vector2 Cell(int row, int column) {
        engine::ui::Canvas::UpdateAllLayouts();
        const engine::ui::Rect r = editor->Board()->screenRect();
        return Vector2(r.xMin() + (column + 0.5f) * r.width / LevelDraft::Columns,
                       r.yMax() - (row + 0.5f) * r.height / LevelDraft::Rows);
    }
    void Draw(Tool tool, int row, int column, int toColumn = -1) {
        Tap(editor->ToolButton(tool));
        events().PointerDown(0, Cell(row, column));
        ctx.Step();
        for (int c = column + 1; c <= toColumn; ++c) {
            events().PointerMove(0, Cell(row, c));
            ctx.Step();
        }
        events().PointerUp(0, Cell(row, toColumn < 0 ? column : toColumn));
        ctx.Step();
    }

    gametest::GameContext ctx;
    ScriptedProver* prover = nullptr;
    LevelEditor* editor = nullptr;
    std::vector<std::string> links;
};

TEST_F(LevelEditorScenarioTest, DrawnWithAFingerProvenSharedAndTried) {
    ASSERT_TRUE(ctx.LoadScene(0));
    ctx.Step(3);
    auto* policies = ctx.engine.FindObjectOfType<Corvanta::Scripts::PolicesPopUp::MyPoliciesManager>(true);
    ASSERT_TRUE(policies && policies->CurrentPopUp());
    Tap(policies->CurrentPopUp()->acceptButton());
    ASSERT_TRUE(ctx.StepUntil([&] { return !policies->CurrentPopUp(); }, 30));
    editor = ctx.engine.FindObjectOfType<LevelEditor>(true);
    auto* manager = ctx.engine.FindObjectOfType<LevelManager>();
    ASSERT_TRUE(editor && manager);

    // The settings card's pencil opens the editor.
    Tap(ctx.engine.FindObjectOfType<SettingButton>());
    ctx.Step(20);
    engine::GameObject* pencil = ctx.engine.FindGameObject("EditorButton");
    ASSERT_TRUE(pencil);
    Tap(pencil->GetComponent<MyButton>());
    ctx.Step(2);
    ASSERT_TRUE(editor->IsShown());

    // A red tube heading up at the bottom, its exit at the top, a wall stroked across.
    Draw(Tool::Tube, 19, 6);
    Draw(Tool::Exit, 3, 6);
    Draw(Tool::Wall, 10, 0, 3);
    const std::string text = editor->Draft().ToText();
    EXPECT_NE(text.find("R: up\nr: up\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n####..........\n"), std::string::npos) << text;
    EXPECT_EQ(engine::PlayerPrefs::GetString(LevelEditor::DraftKey), text) << "kept after the stroke";

    // Proving: the progress while the prover works (the drawing holds still), then the link.
    prover->answers.assign(12, {LevelProver::State::Working, 0.3f, ""});
    prover->answers.push_back({LevelProver::State::Solved, 1, ""});
    Tap(editor->ProveButton());
    ASSERT_EQ(prover->started.size(), 1u);
    EXPECT_EQ(prover->started[0], text);
    EXPECT_TRUE(editor->Proving());
    EXPECT_NE(editor->Status().find("PROVING… 30%"), std::string::npos) << editor->Status();
    Draw(Tool::Erase, 19, 6);
    ASSERT_TRUE(ctx.StepUntil([&] { return !editor->Proving(); }, 20));
    EXPECT_EQ(editor->Draft().At(19, 6), 'R') << "nothing is drawn while a proof runs";
    EXPECT_EQ(editor->Status(), LevelEditor::ProvenText);
    ASSERT_EQ(links.size(), 1u);
    const LevelCode::Result decoded = LevelCode::Decode(links[0]);
    ASSERT_TRUE(decoded.ok()) << decoded.message;
    EXPECT_EQ(decoded.text, text) << "the link is the drawn level";

    // Changed, it needs proving again; this time there is no way.
    Draw(Tool::Wall, 5, 4, 8);
    prover->answers = {{LevelProver::State::Working, 0.5f, ""}, {LevelProver::State::NoWay, 0, ""}};
    Tap(editor->ProveButton());
    ASSERT_TRUE(ctx.StepUntil([&] { return !editor->Proving(); }, 10));
    EXPECT_EQ(editor->Status(), LevelEditor::NoWayText);
    EXPECT_EQ(links.size(), 1u) << "no link for a level without a way";

    // A level that does not compile is said so, and never reaches the prover.
    Draw(Tool::Erase, 3, 6);
    Tap(editor->ProveButton());
    EXPECT_EQ(prover->started.size(), 2u);
    EXPECT_NE(editor->Status().find("no exit"), std::string::npos) << editor->Status();

    // Tried: played as a shared level; its window gives out no link.
    Draw(Tool::Erase, 5, 4, 8);
    Draw(Tool::Exit, 3, 6);
    Tap(editor->TryButton());
    ctx.Step(3);
    EXPECT_FALSE(editor->IsShown());
    ASSERT_TRUE(manager->IsPlayingSharedLevel());
    EXPECT_EQ(manager->CurrentLevel()->Tubes().size(), 1u);
    manager->CurrentLevel()->Complete();
    auto* window = ctx.engine.FindObjectOfType<SharedLevelWindow>(true);
    ASSERT_TRUE(ctx.StepUntil([&] { return window->IsShown(); }, 30));
    EXPECT_FALSE(window->CopyLinkButton()->gameObject()->activeSelf());
}

}  // namespace

namespace {

// The daily puzzle: made by the prover from today's date, played under its own caption, and
// once won marked done on the settings card, for today only.
TEST_F(LevelEditorScenarioTest, DailyPuzzleMadeFromTheDatePlayedAndMarkedDone) {
    DailyPuzzle::SetToday("2027-01-05");
    LevelDraft straight;
    straight.Apply(Tool::Tube, 19, 6);
    straight.Apply(Tool::Exit, 3, 6);
    std::string code, error;
    ASSERT_TRUE(LevelCode::Encode(straight.ToText(), code, error));
    prover->answers = {{LevelProver::State::Working, 0.5f, ""}, {LevelProver::State::Solved, 1, "", code}};
    ASSERT_TRUE(ctx.LoadScene(0));
    ctx.Step(3);
    auto* policies = ctx.engine.FindObjectOfType<Corvanta::Scripts::PolicesPopUp::MyPoliciesManager>(true);
    Tap(policies->CurrentPopUp()->acceptButton());
    ASSERT_TRUE(ctx.StepUntil([&] { return !policies->CurrentPopUp(); }, 30));
    auto* daily = ctx.engine.FindObjectOfType<DailyPuzzle>(true);
    auto* manager = ctx.engine.FindObjectOfType<LevelManager>();
    auto* ui = ctx.engine.FindObjectOfType<SceneUI>();
    ASSERT_TRUE(daily && manager && ui);
    EXPECT_EQ(daily->Mark(), "5");

    Tap(ctx.engine.FindObjectOfType<SettingButton>());
    ctx.Step(20);
    Tap(daily->Button());
    ASSERT_EQ(prover->started, std::vector<std::string>{"daily:2027-01-05"});
    ASSERT_TRUE(ctx.StepUntil([&] { return manager->IsPlayingSharedLevel(); }, 20));
    ctx.Step(2);
    EXPECT_EQ(ui->GameWindow()->CurrentLevelText()->text(), "DAILY PUZZLE");
    EXPECT_EQ(engine::PlayerPrefs::GetString(DailyPuzzle::CodeKey), "2027-01-05 " + code);
    EXPECT_FALSE(daily->TodayDone());

    manager->CurrentLevel()->Complete();
    ctx.Step(2);
    EXPECT_TRUE(daily->TodayDone());
    EXPECT_EQ(daily->Mark(), DailyPuzzle::DoneMark);
    EXPECT_EQ(engine::PlayerPrefs::GetString(DailyPuzzle::DoneKey), "2027-01-05");

    // The next day: a new puzzle to make, the mark open again; the made one is not reused.
    DailyPuzzle::SetToday("2027-01-06");
    EXPECT_FALSE(daily->TodayDone());
    EXPECT_EQ(daily->Mark(), "6");
    DailyPuzzle::SetToday("");
}

}  // namespace
