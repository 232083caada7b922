/*
 * Construction resets static state, points the asset database at this test's own temporary folder
 * and empties the recorder's call list. Tests then put files there with Write and load them
 * through the current database. The destructor resets static state again, so that folder does not
 * stay the content root for the next test.
 */
#pragma once
// A fresh engine and an empty content folder to write prefabs, assets and scenes into.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "engine/data/AssetDatabase.h"
#include "engine/scene/Engine.h"
#include "tests/engine/data/DataTestTypes.h"
#include "tests/engine/data/TempDir.h"

namespace engine::testing {

class ContentFixture : public ::testing::Test {
protected:
    ContentFixture() {
        ResetStaticState();
        AssetDatabase::Reset(content.str());
        datatest::Recorder::Calls().clear();
    }
    ~ContentFixture() override { ResetStaticState(); }

    void Write(const std::string& path, const std::string& text) {
        auto full = std::filesystem::path(content.str()) / path;
        std::filesystem::create_directories(full.parent_path());
        content.Write(path, text);
    }
    std::shared_ptr<Prefab> LoadPrefab(const std::string& path) { return AssetDatabase::Current().Load<Prefab>(path); }
    std::size_t RootCount() { return engine.scenes().GetActiveScene().rootCount(); }

    // Members are destroyed in reverse order, so the engine is gone before its content folder.
    TempDir content;
    Engine engine;
    LogCapture log;
};

}  // namespace engine::testing
