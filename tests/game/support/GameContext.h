#pragma once
// The shared headless context of the game tests: a fresh engine, an in-memory preference
// store, the real content folder, frame stepping and the log lines the game wrote.
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/data/MemoryPrefStore.h"
#include "engine/scene/Engine.h"

namespace gametest {

class GameContext {
public:
    GameContext();
    ~GameContext();
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;

    // Loads content/build.json and the scene with `buildIndex` now.
    bool LoadScene(int buildIndex);
    void Step(int frames = 1) { engine.RunFrames(frames); }
    bool StepUntil(const std::function<bool()>& pred, int maxFrames = 600) { return engine.RunUntil(pred, maxFrames); }

    // The store the game is writing to (replaced by a fresh one in the constructor).
    engine::MemoryPrefStore& Store();

    static std::string ContentRoot();
    // The catalogue index of a level file ("levels/Level8.json"), -1 when it is not listed;
    // tests that need a particular level find it by file, as the catalogue's order changes.
    static int CatalogueIndexOf(const std::string& levelFile);

    engine::Engine engine;
    engine::LogCapture log;
};

}  // namespace gametest
