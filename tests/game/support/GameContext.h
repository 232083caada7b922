#pragma once
// The game tests' context: the shared headless level harness over the real content folder,
// with a capture of the log lines the game wrote.
#include <string>

#include "apps/harness/LevelHarness.h"
#include "engine/base/Log.h"

namespace gametest {

class GameContext : public harness::LevelHarness {
public:
    GameContext() : LevelHarness(ContentRoot()) {}

    static std::string ContentRoot() { return std::string(TUBULA_SOURCE_DIR) + "/content"; }

    engine::LogCapture log;
};

}  // namespace gametest
