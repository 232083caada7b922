#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {
class Marker : public Component {
public:
    void OnDestroy() override { ++destroyed; }
    static inline int destroyed = 0;
};
}  // namespace

TEST(SceneManager, LoadingReplacesTheActiveSceneAtTheEndOfTheFrameAndKeepsPersistentObjects) {
    Engine engine;
    auto& scenes = engine.scenes();
    scenes.SetBuildList({"scenes/First.json", "scenes/Second.json"});
    std::vector<std::string> loaded;
    scenes.SetLoader([&](Scene& scene, const std::string& path) {
        loaded.push_back(path);
        GameObject::Create("From " + scene.name())->AddComponent<Marker>();
        return true;
    });
    ASSERT_TRUE(scenes.LoadSceneImmediate(0));
    auto* keeper = GameObject::Create("Keeper");
    DontDestroyOnLoad(keeper);
    // The counter is static and outlives each test, so it is zeroed here to count just what the
    // switch to the second scene destroys.
    Marker::destroyed = 0;

    scenes.LoadScene(1);
    EXPECT_NE(engine.FindGameObject("From First"), nullptr);  // not before the frame ends
    engine.Frame(1.0f / 60);
    EXPECT_EQ(engine.FindGameObject("From First"), nullptr);
    EXPECT_NE(engine.FindGameObject("From Second"), nullptr);
    EXPECT_EQ(Marker::destroyed, 1);
    EXPECT_TRUE(keeper->IsAlive());
    EXPECT_EQ(scenes.GetActiveScene().buildIndex(), 1);
    EXPECT_EQ(loaded, (std::vector<std::string>{"scenes/First.json", "scenes/Second.json"}));
}

// (A missing or broken build.json: SceneFileLoaderTest, where the list is read.)
TEST(SceneManager, BadIndexIsReportedNotFatal) {
    Engine engine;
    LogCapture capture;
    EXPECT_FALSE(engine.scenes().LoadSceneImmediate(3));
    EXPECT_TRUE(capture.Contains("build index 3"));
}
