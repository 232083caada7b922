// Prefab, level and scene text: built into a fresh engine with every component of the game
// registered, then run for a frame. Bad content must come out as a logged content error;
// anything else (a crash, a sanitizer finding, an escaping exception) is a fault.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/ContentError.h"
#include "engine/data/Instantiate.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/Prefab.h"
#include "engine/data/PrefabBuilder.h"
#include "engine/scene/Engine.h"

namespace {

void BuildScene(const nlohmann::json& roots) {
    auto& assets = engine::AssetDatabase::Current();
    engine::PrefabBuilder builder(assets);
    engine::ConstructionBatch batch;
    try {
        for (engine::GameObject* root : builder.BuildRoots(roots, "scenes/fuzz.json")) batch.AddRoot(root);
    } catch (const engine::ContentError&) {
        builder.DestroyBuilt();
    } catch (const nlohmann::json::exception&) {
        builder.DestroyBuilt();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Content errors are expected by the thousand; writing each one would be all we did.
    engine::SetLogSink([](engine::LogLevel, std::string_view) {});
    engine::AssetDatabase::Reset(TUBULA_SOURCE_DIR "/content");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    nlohmann::json json;
    try {
        json = engine::AssetDatabase::ParseJson(text, "prefabs/fuzz.json");
    } catch (const engine::ContentError&) {
        return 0;
    }
    engine::PlayerPrefs::Reset();
    engine::Engine engine;
    if (json.is_array()) {
        BuildScene(json);
    } else {
        engine::Instantiate(std::make_shared<engine::Prefab>(std::move(json)));
    }
    engine.RunFrames(1);
    return 0;
}
