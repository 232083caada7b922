// Scene files through the scene manager: roots in order, references across roots, nested
// prefabs, and a bad file that loads nothing.
#include <gtest/gtest.h>

#include "engine/data/SceneFileLoader.h"
#include "engine/scene/Scene.h"
#include "tests/engine/data/ContentFixture.h"

namespace engine {
namespace {

using datatest::AllKinds;
using datatest::Marker;
using datatest::Recorder;
using Calls = std::vector<std::string>;

// Runs the loader through the engine's scene manager, so the tests also cover how a failed load is
// reported and what it leaves in the scene.
class SceneFileLoaderTest : public testing::ContentFixture {
protected:
    SceneFileLoaderTest() {
        // The loader has to be installed before a scene is loaded. Build index 1 is game.json,
        // which the tests write themselves, while first.json is never written and serves as the
        // missing file.
        SceneFileLoader::Install(engine.scenes());
        engine.scenes().SetBuildList({"scenes/first.json", "scenes/game.json"});
        Write("prefabs/exit.json", R"({"name": "Exit", "components": [{"type": "DataTest.Marker", "id": "m", "_value": 3}]})");
    }
};

TEST_F(SceneFileLoaderTest, LoadsRootsInOrderAndWakesThemTogether) {
    // The first root refers to objects that come later: "#exit/m" goes into a prefab instance, and
    // "#ui" is the third root. Ids are therefore shared by the whole scene file, not kept within
    // one root.
    Write("scenes/game.json", R"([
        {"name": "Controller", "components": [{"type": "DataTest.Recorder", "_peer": "#exit/m"},
                                              {"type": "DataTest.AllKinds", "_target": "#ui"}]},
        {"prefab": "prefabs/exit.json", "id": "exit", "overrides": {"m._value": 4}},
        {"name": "UI", "id": "ui", "components": [{"type": "DataTest.Recorder"}]}
    ])");
    ASSERT_TRUE(engine.scenes().LoadSceneImmediate(1)) << log.Lines().back().text;
    Scene& scene = engine.scenes().GetActiveScene();
    // The scene's name is its file name without folder and extension.
    EXPECT_EQ(scene.name(), "game");
    EXPECT_EQ(scene.buildIndex(), 1);
    auto roots = scene.GetRootGameObjects();
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(roots[0]->name(), "Controller");
    EXPECT_EQ(roots[1]->name(), "Exit");
    // The prefab file says 3, and the override in the scene makes it 4.
    EXPECT_EQ(roots[1]->GetComponent<Marker>()->_value, 4);
    EXPECT_EQ(roots[0]->GetComponent<AllKinds>()->_target.Get(), roots[2]);
    auto* controller = roots[0]->GetComponent<Recorder>();
    EXPECT_TRUE(controller->peerAtAwake) << "references across roots are set before any Awake";
    // Exit has only a Marker and so leaves no entry between the two Recorders.
    EXPECT_EQ(Recorder::Calls(), (Calls{"Awake Controller", "OnEnable Controller", "Awake UI", "OnEnable UI"}));
}

TEST_F(SceneFileLoaderTest, BadSceneLoadsNothingAndSaysWhy) {
    // The first root is valid and the mistake is in a child of the second. Nothing of the first
    // may remain, and its Recorder must not have been woken.
    Write("scenes/game.json", R"([
        {"name": "Controller", "components": [{"type": "DataTest.Recorder"}]},
        {"name": "Level1", "children": [{"name": "Tube", "components": [{"type": "DataTest.AllKinds", "_hue": "Pink"}]}]}
    ])");
    EXPECT_FALSE(engine.scenes().LoadSceneImmediate(1));
    // The message leads from the file through the object path to the type and field, which is
    // enough to find the value by hand.
    EXPECT_TRUE(log.Contains("scenes/game.json: Level1/Tube: DataTest.AllKinds._hue: expected one of Red, Blue, Orange"));
    EXPECT_EQ(RootCount(), 0u);
    EXPECT_TRUE(Recorder::Calls().empty());
}

TEST_F(SceneFileLoaderTest, SceneThatIsNotAListIsRejected) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {R"({"name": "X"})", "scenes/game.json: expected an array of root objects"},
        {"[", "scenes/game.json: JSON syntax error"},
        {"[1]", "scenes/game.json: expected an object for a child, got 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Write("scenes/game.json", c.text);
        // Cleared for each case, so a message left over from the one before can't satisfy the
        // check.
        log.Clear();
        EXPECT_FALSE(engine.scenes().LoadSceneImmediate(1));
        EXPECT_TRUE(log.Contains(c.message)) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    }
    log.Clear();
    // Index 0 is the scene with no file, so this covers a failed open as opposed to bad content.
    EXPECT_FALSE(engine.scenes().LoadSceneImmediate(0));
    EXPECT_TRUE(log.Contains("scenes/first.json: cannot open"));
}

// build.json on disk names the scenes by build index; a list that cannot be read is said and
// leaves the scenes the manager had.
TEST_F(SceneFileLoaderTest, TheBuildListIsReadFromBuildJsonOrLeftAsItWas) {
    struct Case {
        const char* text;  // nullptr: no file at all
        const char* message;
    };
    // In the second-to-last case one entry of the wrong type spoils the whole list. The valid
    // "a.json" beside it isn't taken over.
    const Case cases[] = {
        {nullptr, "cannot open"},
        {R"({"scenes": ["a.json", )", "JSON syntax error"},
        {R"({"levels": ["a.json"]})", "not a valid scene list"},
        {R"({"scenes": ["a.json", 3]})", "not a valid scene list"},
        {R"(["a.json"])", "not a valid scene list"},
    };
    const std::string file = content.File("build.json");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(no file)");
        // Removes the file of the previous case, which the case without a file depends on.
        // Removing a file that isn't there is no error.
        std::filesystem::remove(file);
        if (c.text) Write("build.json", c.text);
        log.Clear();
        EXPECT_FALSE(SceneFileLoader::LoadBuildList(engine.scenes(), file));
        EXPECT_TRUE(log.Contains(c.message)) << (log.Lines().empty() ? "" : log.Lines()[0].text);
        EXPECT_TRUE(log.Contains(file));
        // Still the list set by the fixture, so a failed read neither empties nor partly replaces
        // it.
        EXPECT_EQ(engine.scenes().buildList(), (std::vector<std::string>{"scenes/first.json", "scenes/game.json"}));
    }
    // Neither scene file exists in this test, so success shows that reading the list doesn't open
    // the scenes. The names are kept as written, including the capital in "Game.json".
    Write("build.json", R"({"scenes": ["scenes/loader.json", "scenes/Game.json"]})");
    EXPECT_TRUE(SceneFileLoader::LoadBuildList(engine.scenes(), file));
    EXPECT_EQ(engine.scenes().buildList(), (std::vector<std::string>{"scenes/loader.json", "scenes/Game.json"}));
}

// The scene to open may come from the command line (--scene) or the page address (?scene=),
// and build.json names the others: none of them may read a file outside the content folder.
TEST_F(SceneFileLoaderTest, ASceneOutsideTheContentFolderIsNotRead) {
    // Two absolute paths and two that climb out. The last one starts inside the content folder:
    // its first ".." only undoes "scenes", and the second leaves the folder, so looking at the
    // start of the path isn't enough.
    for (const char* path : {"/etc/passwd", "/dev/zero", "../../etc/passwd", "scenes/../../secret.json"}) {
        SCOPED_TRACE(path);
        engine.scenes().SetBuildList({path});
        log.Clear();
        EXPECT_FALSE(engine.scenes().LoadSceneImmediate(0));
        // The message matters as much as the false result, since a file that is merely missing
        // would fail to load too.
        EXPECT_TRUE(log.Contains("content is read only from inside the content folder"))
            << (log.Lines().empty() ? "" : log.Lines()[0].text);
        EXPECT_EQ(RootCount(), 0u);
    }
}

}  // namespace
}  // namespace engine
