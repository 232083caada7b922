#pragma once
// An empty content folder to write prefab and asset files into and build them from, in
// whatever engine the test has made current.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/data/AssetDatabase.h"
#include "engine/base/StaticState.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Prefab.h"
#include "engine/scene/Engine.h"
#include "tests/engine/data/TempDir.h"

namespace rendertest {

class RenderContentFixture {
public:
    RenderContentFixture() {
        engine::ResetStaticState();
        engine::AssetDatabase::Reset(content.str());
    }
    ~RenderContentFixture() { engine::ResetStaticState(); }

    void Write(const std::string& path, const std::string& text) {
        auto full = std::filesystem::path(content.str()) / path;
        std::filesystem::create_directories(full.parent_path());
        content.Write(path, text);
    }
    // The prefab's instance, or null (with the content error in the log).
    engine::GameObject* Build(const std::string& path) {
        auto prefab = engine::AssetDatabase::Current().Load<engine::Prefab>(path);
        return prefab ? engine::Instantiate(prefab) : nullptr;
    }
    std::size_t RootCount() { return engine::Engine::Current().scenes().GetActiveScene().rootCount(); }

    engine::testing::TempDir content;
    engine::LogCapture log;
};

}  // namespace rendertest
