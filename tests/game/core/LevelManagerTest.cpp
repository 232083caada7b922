#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <numeric>
#include <set>
#include <vector>

#include "engine/base/Random.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/Prefab.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/core/Level.h"
#include "game/core/LevelContainer.h"
#include "game/core/LevelManager.h"
#include "game/core/Statistics.h"
#include "tests/engine/data/TempDir.h"
#include "tests/game/support/EventRecorder.h"
#include "tests/game/support/GameContext.h"

namespace {

// Writes down the number of the level it belongs to at the moment it wakes, as the tutorial
// reads it while the level is being created.
class LevelNumberProbe : public engine::Component {
public:
    // Static because the probes are built from a template and the test holds no pointer to them.
    // The value outlives a test, so it has to be reset before use; -1 means that no probe woke or
    // that none found a level above it.
    static inline int seenAtAwake = -1;
    void Awake() override {
        const Level* level = GetComponentInParent<Level>();
        seenAtAwake = level ? level->Number() : -1;
    }
};

}  // namespace

// Templates name their components by type string. Without this registration the probe's template
// could not be built, just as the "NoSuchComponent" entries further down cannot.
TUBULA_REGISTER_COMPONENT(LevelNumberProbe)

// The real game scene and catalogue, driven by completing levels the way the skip path does.
class LevelManagerTest : public ::testing::Test {
protected:
    // A fixed seed makes the random picks the same on every run, so a failure can be repeated.
    LevelManagerTest() { engine::Random::Shared().InitState(2024u); }

    // Loads the game scene; `container` replaces the catalogue before the first frame.
    LevelManager* OpenGameScene(std::shared_ptr<LevelContainer> container = nullptr) {
        EXPECT_TRUE(ctx.LoadScene(1));
        manager = engine::FindObjectOfType<LevelManager>();
        // The swap has to come before the first step, because that step starts the manager and
        // instantiates a level from whichever catalogue it holds.
        if (container) manager->SetLevelContainer(std::move(container));
        // Listening starts before any step, so the first level's own "loaded" is recorded too.
        // Tests that count events must include it or clear the recorder first.
        events.Listen(manager->OnLevelLoaded, "loaded");
        events.Listen(manager->OnLevelCompleted, "completed");
        ctx.Step();  // Starts: picker set up, the first level instantiated
        ctx.Step();  // the level's first frame: OnLevelLoaded
        return manager;
    }
    // Completes the level in play and loads the next one; returns the catalogue index played.
    int PlayOne() {
        // Read before anything moves: once the next level is in place, the manager reports that
        // level's index instead.
        const int index = manager->CurrentLevelNumber();
        // Completion must come before the load, since it advances the counter that LoadLevel
        // reads. Swapped, the same index would load again and the completion would go to the new
        // level.
        manager->CurrentLevel()->Complete();
        manager->LoadLevel();
        ctx.Step();
        return index;
    }
    // Every entry is the same Level1 template, so entries differ by index and number only. A count
    // of 0 gives an empty catalogue. The debug template is supplied either way, and the flag
    // decides whether it is used.
    static std::shared_ptr<LevelContainer> Catalogue(int count, bool debug = false) {
        auto container = std::make_shared<LevelContainer>();
        std::vector<std::shared_ptr<engine::Prefab>> levels;
        for (int i = 0; i < count; ++i)
            levels.push_back(engine::AssetDatabase::Current().Load<engine::Prefab>("levels/Level1.json"));
        container->SetLevels(levels);
        container->SetDebug(debug, engine::AssetDatabase::Current().Load<engine::Prefab>("levels/Debug.json"));
        return container;
    }

    // Declared first, so the context is built before the recorder and torn down after it.
    gametest::GameContext ctx;
    gametest::EventRecorder events;
    LevelManager* manager = nullptr;
};

TEST_F(LevelManagerTest, FreshInstallPlaysTheCatalogueInOrderThenAtRandom) {
    OpenGameScene();
    const int n = static_cast<int>(manager->Levels().size());
    ASSERT_GE(n, 8);
    std::vector<int> numbers;
    // With 8 levels, the indices in play are 0 to 7 and the numbers collected are 1 to 8. The
    // completed flag is checked before each completion, so it must still be false while the last
    // level is being played.
    for (int expected = 0; expected < n; ++expected) {
        ASSERT_NE(manager->CurrentLevel(), nullptr);
        EXPECT_EQ(manager->CurrentLevelNumber(), expected);
        numbers.push_back(manager->CurrentLevel()->Number());
        EXPECT_FALSE(Statistics::AllLevelsCompleted());
        PlayOne();
    }
    std::vector<int> inOrder(static_cast<std::size_t>(n));
    std::iota(inOrder.begin(), inOrder.end(), 1);
    EXPECT_EQ(numbers, inOrder);
    EXPECT_TRUE(Statistics::AllLevelsCompleted());
    EXPECT_EQ(Statistics::PlayerLevel(), n + 1);
    // After the last level the next index is random, so only its range can be checked. The level
    // in play must still agree with it: index 3 would show number 4.
    const int picked = Statistics::CurrentLevelNumber();
    EXPECT_GE(picked, 0);
    EXPECT_LT(picked, n);
    EXPECT_EQ(manager->CurrentLevel()->Number(), picked + 1);
    EXPECT_TRUE(ctx.log.Contains("Level 1 loaded: 1 tube (Red)"));
    EXPECT_TRUE(ctx.log.Contains("Level 2 loaded: 2 tubes (Red, Blue)"));
    // The log gives the position in the catalogue, not the digit in the file name, so the position
    // of this file is looked up instead of assuming 5.
    const int threeTubes = gametest::GameContext::CatalogueIndexOf("levels/Level5.json") + 1;
    EXPECT_TRUE(ctx.log.Contains("Level " + std::to_string(threeTubes) + " loaded: 3 tubes (Red, Blue, Green)"));
}

TEST_F(LevelManagerTest, RandomOrderNeverRepeatsALevelWithinARunAndCoversEachPass) {
    Statistics::SetAllLevelsCompleted(true);
    Statistics::SetCurrentLevelNumber(1);
    OpenGameScene();
    const std::size_t n = manager->Levels().size();
    std::vector<int> played;
    // Entry 0 of the list is index 1, taken from the stored counter. Entry 1 is the first index
    // the picker chose, which is why the checks below start later than the list does.
    for (int i = 0; i < 60; ++i) played.push_back(PlayOne());
    // The first pick of a run knows nothing of the level loaded from the counter.
    for (std::size_t i = 2; i < played.size(); ++i) ASSERT_NE(played[i], played[i - 1]) << "completion " << i;
    // Picks 1..n, n+1..2n, ... are passes: each holds every index once.
    for (std::size_t start = 1; start + n <= played.size(); start += n) {
        // The range is half open. With 8 levels the first pass is entries 1 to 8, the next 9 to
        // 16, and the last whole one ends at 56; the few plays left over are too short to be a
        // pass. A set drops duplicates, so a size of n proves that no index came twice.
        std::set<int> pass(played.begin() + static_cast<long>(start), played.begin() + static_cast<long>(start + n));
        EXPECT_EQ(pass.size(), n) << "pass starting at completion " << start;
    }
    // The player level starts at 1 and gains one per completion, so 60 completions give 61.
    EXPECT_EQ(Statistics::PlayerLevel(), 61);
}

TEST_F(LevelManagerTest, OneLevelCatalogueLoadsIndexZeroForever) {
    OpenGameScene(Catalogue(1));
    // With a single entry there is nothing else to choose, so the rule against repeats must give
    // way and return 0 again.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(PlayOne(), 0);
    EXPECT_EQ(Statistics::CurrentLevelNumber(), 0);
    EXPECT_TRUE(Statistics::AllLevelsCompleted());
    EXPECT_EQ(manager->CurrentLevel()->Number(), 1);
}

TEST_F(LevelManagerTest, DebugModeAlwaysLoadsTheDebugLevelWhileCompletionsAdvance) {
    OpenGameScene(Catalogue(3, true));
    // Four completions against three entries: the third ends the ordered pass and sets the
    // completed flag, and the fourth is made in random order. The player level goes from 1 to 5
    // although none of the three entries is ever shown.
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(manager->CurrentLevel(), nullptr);
        EXPECT_EQ(manager->CurrentLevel()->gameObject()->name(), "Debug");
        EXPECT_EQ(manager->CurrentLevel()->Number(), 0);  // as its file has it
        PlayOne();
    }
    EXPECT_EQ(Statistics::PlayerLevel(), 5);
    EXPECT_TRUE(Statistics::AllLevelsCompleted());
}

TEST_F(LevelManagerTest, RestartLoadsTheSameIndexWithoutAdvancing) {
    Statistics::SetCurrentLevelNumber(1);
    OpenGameScene();
    // Loading without completing is a restart. Index 1 stays, so the level shows number 2 again,
    // and "loaded" counts two: one from opening the scene and one from here.
    manager->LoadLevel();
    ctx.Step();
    EXPECT_EQ(manager->CurrentLevelNumber(), 1);
    EXPECT_EQ(manager->CurrentLevel()->Number(), 2);
    EXPECT_EQ(Statistics::PlayerLevel(), 1);
    EXPECT_EQ(events.Count("loaded"), 2);
    EXPECT_EQ(events.Count("completed"), 0);
}

TEST_F(LevelManagerTest, OnLevelLoadedFollowsLoadLevelByOneFrame) {
    OpenGameScene();
    // Drops the "loaded" that opening the scene recorded, so the list can be compared exactly.
    events.Clear();
    manager->LoadLevel();
    EXPECT_TRUE(events.Calls().empty());
    ctx.Step();
    EXPECT_EQ(events.Calls(), (std::vector<std::string>{"loaded"}));
}

TEST_F(LevelManagerTest, ReplacedLevelLivesUntilTheEndOfTheFrame) {
    OpenGameScene();
    Level* old = manager->CurrentLevel();
    // The reference turns false once its level is destroyed and does not keep it alive. The raw
    // pointer would dangle after the step, so only the reference is tested from then on.
    engine::Ref<Level> oldRef(old);
    manager->LoadLevel();
    EXPECT_TRUE(oldRef);
    EXPECT_NE(manager->CurrentLevel(), old);
    ctx.Step();
    EXPECT_FALSE(oldRef);
}

TEST_F(LevelManagerTest, CountersAreFlushedBeforeCompletionIsRelayed) {
    OpenGameScene();
    int savedIndex = -1;
    auto onCompleted = manager->OnLevelCompleted.Add([&] {
        const engine::PrefValue* v = ctx.Store().saved().Find("CurrentLevelNumber");
        savedIndex = v ? std::get<int>(*v) : -1;
    });
    const int flushesBefore = ctx.Store().saveCount();
    manager->CurrentLevel()->Complete();
    EXPECT_EQ(savedIndex, 1);
    ctx.Step();
    // "Level" and "CurrentLevelNumber" advanced by one flush, not one each; the wallet the
    // win saves is durable at once, in one more flush at the end of the frame.
    EXPECT_EQ(ctx.Store().saveCount(), flushesBefore + 2);
    // The completed level stays in the scene until the next load.
    EXPECT_NE(manager->CurrentLevel(), nullptr);
    EXPECT_TRUE(manager->CurrentLevel()->IsCompleted());
}

TEST_F(LevelManagerTest, CompletionOfAReplacedLevelIsIgnored) {
    OpenGameScene();
    Level* old = manager->CurrentLevel();
    manager->LoadLevel();  // restart: the old level lives until the frame ends
    // The replaced level can still report completion during this frame. If that counted, a restart
    // could raise the player level to 2 and move past the level just restarted.
    old->Complete();
    EXPECT_EQ(events.Count("completed"), 0);
    EXPECT_EQ(Statistics::PlayerLevel(), 1);
}

TEST_F(LevelManagerTest, UnloadWithoutALevelDoesNothing) {
    // No step follows the scene load, so the manager has not started and holds no level yet.
    // OpenGameScene would have created one.
    ASSERT_TRUE(ctx.LoadScene(1));
    manager = engine::FindObjectOfType<LevelManager>();
    ASSERT_EQ(manager->CurrentLevel(), nullptr);
    manager->UnloadLevel(false);
    manager->UnloadLevel(true);
    EXPECT_EQ(manager->CurrentLevel(), nullptr);
}

TEST_F(LevelManagerTest, UnloadInEditorModeDestroysAtOnce) {
    OpenGameScene();
    engine::Ref<Level> level(manager->CurrentLevel());
    // With true the level is gone before the call returns. No step is needed, unlike a level
    // replaced by LoadLevel.
    manager->UnloadLevel(true);
    EXPECT_FALSE(level);
}

TEST_F(LevelManagerTest, StoredIndexOutsideTheCatalogueLoadsTheNearestEntryAndSaysWhy) {
    struct Case {
        int stored, loaded;
    };
    // The extra context is confined to the lambda, so it is closed before the loop opens its own.
    const int last = [] {
        gametest::GameContext probe;
        return static_cast<int>(LevelContainer::Load()->Levels().size()) - 1;
    }();
    // With 8 entries the last index is 7: stored 12 and 8 both load 7, and stored -4 loads 0.
    for (const Case& c : {Case{last + 5, last}, Case{last + 1, last}, Case{-4, 0}}) {
        SCOPED_TRACE(c.stored);
        // Each case opens its own context and stores its index before the scene loads, so the
        // messages checked below come from this case's log.
        gametest::GameContext fresh;
        Statistics::SetCurrentLevelNumber(c.stored);
        ASSERT_TRUE(fresh.LoadScene(1));
        auto* m = engine::FindObjectOfType<LevelManager>();
        fresh.Step(2);
        ASSERT_NE(m->CurrentLevel(), nullptr);
        EXPECT_EQ(m->CurrentLevelNumber(), c.loaded);
        EXPECT_EQ(m->CurrentLevel()->Number(), c.loaded + 1);
        EXPECT_TRUE(fresh.log.Contains("catalogue index " + std::to_string(c.stored) + " is outside the catalogue"));
        // Completing it advances from the entry that was played.
        m->CurrentLevel()->Complete();
        // From index 0 the next is simply 1, but from the last entry it is a random pick, so the
        // check is for a valid index and not an exact one.
        EXPECT_GE(Statistics::CurrentLevelNumber(), 0);
        EXPECT_LE(Statistics::CurrentLevelNumber(), last);
    }
}

TEST_F(LevelManagerTest, DeveloperLoadOfAnEntryLeavesTheCountersAlone) {
    OpenGameScene();
    // An explicit index chooses which template is built but not the number shown. That still comes
    // from the stored counter, so Level3 appears as number 1 while the counter is 0.
    manager->LoadLevel(gametest::GameContext::CatalogueIndexOf("levels/Level3.json"));
    ctx.Step();
    EXPECT_EQ(manager->CurrentLevel()->gameObject()->name(), "Level3");
    EXPECT_EQ(manager->CurrentLevel()->Number(), 1);  // currentLevelNumber + 1
    EXPECT_EQ(Statistics::CurrentLevelNumber(), 0);
}

TEST_F(LevelManagerTest, EmptyCatalogueLoadsNothingAndSaysSo) {
    // The opening steps must also run through without a level, since the manager starts with
    // nothing to instantiate.
    OpenGameScene(Catalogue(0));
    EXPECT_EQ(manager->CurrentLevel(), nullptr);
    EXPECT_TRUE(ctx.log.Contains("the level catalogue is empty"));
}

TEST_F(LevelManagerTest, AnInstanceCarriesItsCatalogueNumberWhileItIsCreated) {
    // A template whose file holds no number: only the catalogue can have numbered it.
    auto probed = std::make_shared<engine::Prefab>(nlohmann::json{
        {"name", "Probed"},
        {"components", {{{"type", "Level"}, {"_number", 0}}}},
        {"children", {{{"name", "Probe"}, {"components", {{{"type", "LevelNumberProbe"}}}}}}}});
    auto container = std::make_shared<LevelContainer>();
    // One template fills all three entries, so the number has to be set for the entry being loaded
    // and cannot be a lasting property of the template. Index 2 must wake as 3.
    container->SetLevels({probed, probed, probed});
    Statistics::SetCurrentLevelNumber(2);
    // Clears what an earlier test may have left, so a 3 can only come from the load below.
    LevelNumberProbe::seenAtAwake = -1;
    OpenGameScene(container);
    EXPECT_EQ(LevelNumberProbe::seenAtAwake, 3);
    EXPECT_EQ(manager->CurrentLevel()->Number(), 3);
    // The developer load: entry 0 wakes as number 1, then takes currentLevelNumber + 1.
    manager->LoadLevel(0);
    // No step comes between the load and this check, because the level is created and woken inside
    // LoadLevel. The probe saw 1, yet the number is 3 afterwards, as the stored index is still 2.
    EXPECT_EQ(LevelNumberProbe::seenAtAwake, 1);
    EXPECT_EQ(manager->CurrentLevel()->Number(), 3);
}

TEST_F(LevelManagerTest, FirstPickOfARunMayBeTheLevelJustPlayed) {
    OpenGameScene(Catalogue(3));
    // A new game scene starts its picker at pass one, holding nothing back.
    EXPECT_EQ(manager->RandomLevelNumber().Iteration(), 1);
    EXPECT_EQ(manager->RandomLevelNumber().Available(), (std::vector<int>{0, 1, 2}));
    struct Case {
        const char* name;
        bool allCompleted;
        int index;
    };
    // Two ways into a first random pick. Index 2 is the last of three with the flag still false,
    // so completing it ends the ordered pass; index 1 with the flag true is already in random
    // order.
    for (const Case& c : {Case{"the catalogue wraps after its last entry", false, 2},
                          Case{"a new run already in random order", true, 1}}) {
        SCOPED_TRACE(c.name);
        bool repeated = false;
        // Tries seeds until one pick equals the index in play. One hit is enough, since the point
        // is that a repeat is possible here, not that it is likely.
        for (unsigned seed = 0; seed < 40 && !repeated; ++seed) {
            engine::Random::Shared().InitState(seed);
            // Starts the picker afresh every round. Otherwise it would hold back what earlier
            // rounds had picked, and the pick would no longer be the first of a run.
            manager->RandomLevelNumber().Init(3);  // as the new scene's manager does
            // Both values are put back every round, because the completion in the round before set
            // the flag and moved the index.
            Statistics::SetAllLevelsCompleted(c.allCompleted);
            Statistics::SetCurrentLevelNumber(c.index);
            manager->LoadLevel();
            ctx.Step();
            // Confirms that the chosen index is really in play; the comparison with the pick would
            // mean nothing otherwise.
            ASSERT_EQ(manager->CurrentLevelNumber(), c.index);
            manager->CurrentLevel()->Complete();
            EXPECT_TRUE(Statistics::AllLevelsCompleted());
            const int pick = Statistics::CurrentLevelNumber();
            ASSERT_GE(pick, 0);
            ASSERT_LT(pick, 3);
            repeated = pick == c.index;
        }
        EXPECT_TRUE(repeated) << "the first pick never returned the index in play";
    }
}

TEST(LevelContainer, NumbersItsTemplatesFromOne) {
    gametest::GameContext ctx;
    auto container = LevelContainer::Load();
    ASSERT_NE(container, nullptr);
    ASSERT_GE(container->Levels().size(), 3u);
    for (int i = 0; i < static_cast<int>(container->Levels().size()); ++i) EXPECT_EQ(container->NumberOf(i), i + 1);
    // Index -1 stands for no entry and gives 0, the same number an unnumbered level carries.
    EXPECT_EQ(container->NumberOf(-1), 0);
    EXPECT_FALSE(container->IsDebug());
    // The debug template is present even with debug mode off, so its presence cannot be used to
    // tell the mode.
    EXPECT_NE(container->DebugLevel(), nullptr);
}

// A level that cannot be built is reported and the next one loads in its place, so one
// broken file never leaves the player without a game.
TEST_F(LevelManagerTest, ALevelThatCannotBeBuiltIsSkippedForTheNextOne) {
    const auto good = engine::AssetDatabase::Current().Load<engine::Prefab>("levels/Level1.json");
    // Fails while being built, as its component type is not registered. The next template builds
    // without trouble but holds no Level, so it has to be caught by a separate check after
    // instantiation.
    const auto broken = std::make_shared<engine::Prefab>(
        nlohmann::json{{"name", "Broken"}, {"components", {{{"type", "NoSuchComponent"}}}}});
    const auto noLevel = std::make_shared<engine::Prefab>(nlohmann::json{{"name", "NotALevel"}});
    auto container = std::make_shared<LevelContainer>();
    // Entry 2 stands for a file the catalogue could not load.
    container->SetLevels({good, broken, nullptr, noLevel, good});
    // Starts on the first bad entry. Indices 1, 2 and 3 fail in turn, each for a different reason,
    // and index 4 is the first that can be built, so its number is 5.
    Statistics::SetCurrentLevelNumber(1);
    OpenGameScene(container);

    ASSERT_NE(manager->CurrentLevel(), nullptr);
    EXPECT_EQ(manager->CurrentLevelNumber(), 4);
    EXPECT_EQ(manager->CurrentLevel()->Number(), 5);
    // Entries that were skipped raise no event: three failures and one success still count as one
    // load.
    EXPECT_EQ(events.Count("loaded"), 1);
    EXPECT_TRUE(ctx.log.Contains("unknown component type \"NoSuchComponent\""));
    // Messages about entries use the number, which is index 2 plus one.
    EXPECT_TRUE(ctx.log.Contains("level 3 could not be loaded"));
    EXPECT_TRUE(ctx.log.Contains("'NotALevel' has no Level component"));
    EXPECT_TRUE(ctx.log.Contains("skipping to catalogue index 4"));

    // Completing the last entry wraps to random order; a broken pick is skipped the same way.
    manager->CurrentLevel()->Complete();
    EXPECT_TRUE(Statistics::AllLevelsCompleted());
    for (int i = 0; i < 6; ++i) {
        manager->LoadLevel();
        ctx.Step();
        ASSERT_NE(manager->CurrentLevel(), nullptr);
        // Only 0 and 4 can be built. A pick of 1, 2 or 3 moves forward to 4, so no other index may
        // ever be in play.
        EXPECT_TRUE(manager->CurrentLevelNumber() == 0 || manager->CurrentLevelNumber() == 4) << manager->CurrentLevelNumber();
        manager->CurrentLevel()->Complete();
    }
}

TEST_F(LevelManagerTest, ACatalogueOfOnlyBrokenLevelsLoadsNothingAndSaysSo) {
    const auto broken = std::make_shared<engine::Prefab>(
        nlohmann::json{{"name", "Broken"}, {"components", {{{"type", "NoSuchComponent"}}}}});
    auto container = std::make_shared<LevelContainer>();
    // One entry fails to build and the other is null, so skipping finds nothing to land on. It has
    // to stop after trying the entries instead of circling through them.
    container->SetLevels({broken, nullptr});
    OpenGameScene(container);
    EXPECT_EQ(manager->CurrentLevel(), nullptr);
    EXPECT_TRUE(ctx.log.Contains("no level of the catalogue can be built"));
    EXPECT_EQ(events.Count("loaded"), 0);
}

TEST_F(LevelManagerTest, TheShownLevelStopsAtTheLargestNumberInsteadOfWrapping) {
    OpenGameScene(Catalogue(2));
    // One below the limit: the first completion reaches the largest int and the second must leave
    // it there. Adding one more would overflow a signed int, which is undefined in C++.
    Statistics::SetPlayerLevel(std::numeric_limits<int>::max() - 1);
    manager->CurrentLevel()->Complete();
    EXPECT_EQ(Statistics::PlayerLevel(), std::numeric_limits<int>::max());
    manager->LoadLevel();
    ctx.Step(2);
    manager->CurrentLevel()->Complete();
    EXPECT_EQ(Statistics::PlayerLevel(), std::numeric_limits<int>::max());
}

// Broken level and skin files cost their own entries only: the catalogue loads with a null
// in their place and an error naming each file.
TEST(LevelContainer, ABrokenLevelFileLeavesOnlyItsOwnEntryEmpty) {
    gametest::GameContext ctx;
    engine::testing::TempDir content;
    std::filesystem::create_directories(content.File("levels"));
    std::filesystem::create_directories(content.File("Resources"));
    // One good entry and four bad ones, each failing differently: a syntax error, a missing file,
    // a number out of range and a path that leaves the content directory.
    content.Write("Resources/LevelContainer.json", R"({"type": "LevelContainer", "levels": [
        "asset:levels/A.json", "asset:levels/B.json", "asset:levels/Missing.json", "asset:levels/C.json",
        "asset:../outside.json"]})");
    content.Write("levels/A.json", R"({"name": "A", "components": [{"type": "Level"}]})");
    // Cut off inside the components array, so the parser runs out of input.
    content.Write("levels/B.json", R"({"name": "B", "components": [)");
    // Well formed, but 1e400 is beyond the largest double, about 1.8e308. It is therefore reported
    // as a JSON error and not as a syntax error.
    content.Write("levels/C.json", R"({"name": "C", "transform": {"position": [1e400, 0, 0]}})");
    // Points the shared asset database at the temporary directory, so the load below reads these
    // files instead of the shipped content.
    engine::AssetDatabase::Reset(content.str());
    auto container = LevelContainer::Load();
    // Put back before the checks, because a failing ASSERT returns from the test at once and would
    // leave later tests reading from the temporary directory.
    engine::AssetDatabase::Reset();
    ASSERT_NE(container, nullptr);
    ASSERT_EQ(container->Levels().size(), 5u);
    EXPECT_NE(container->Levels()[0], nullptr);
    for (std::size_t i = 1; i < 5; ++i) EXPECT_EQ(container->Levels()[i], nullptr) << i;
    EXPECT_TRUE(ctx.log.Contains("levels/B.json: JSON syntax error"));
    EXPECT_TRUE(ctx.log.Contains("levels/Missing.json: cannot open"));
    EXPECT_TRUE(ctx.log.Contains("levels/C.json: JSON error"));
    EXPECT_TRUE(ctx.log.Contains("climbs out"));
    EXPECT_EQ(ctx.log.Count("the entry is skipped"), 4u);
    // Numbers follow the position in the list, so index 3 stays 4 although two entries before it
    // are null. Closing the gaps would renumber every later level.
    EXPECT_EQ(container->NumberOf(3), 4) << "the numbers of the others stay as the catalogue gives them";
}
