#include "apps/tubula/host/SharedLevels.h"

#include "apps/tools/LevelMap.h"
#include "engine/base/Log.h"

namespace tubula {

void InstallSharedLevels(SharedLevel::LinkSink sink) {
    SharedLevel::InstallCompiler([](const std::string& text, nlohmann::json& level, std::string& error) {
        nlohmann::ordered_json compiled;
        LevelMap::Error fault;
        if (!LevelMap::Compile(text, "SharedLevel", compiled, fault)) {
            error = fault.Text();
            return false;
        }
        level = nlohmann::json::parse(compiled.dump());
        return true;
    });
    SharedLevel::InstallLinkSink(std::move(sink));
}

bool OfferSharedLevel(const std::string& code) {
    std::string error;
    if (!SharedLevel::Offer(code, error)) {
        engine::LogError("The shared level is not played: ", error);
        return false;
    }
    engine::Log("Playing a shared level (code of ", code.size(), " characters)");
    return true;
}

}  // namespace tubula
