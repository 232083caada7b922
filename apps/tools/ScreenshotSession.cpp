#include "apps/tools/ScreenshotSession.h"

#include <filesystem>
#include <system_error>

#include "apps/tubula/host/HostOptions.h"
#include "engine/data/PlayerPrefs.h"

bool StartScreenshotSession(tubula::GameSession& session, const std::string& dataDirName, int width, int height) {
    std::error_code ec;
    const std::string dataDir = (std::filesystem::temp_directory_path() / dataDirName).string();
    std::filesystem::remove_all(dataDir, ec);
    engine::PlayerPrefs::UsePlatformStore(dataDir);
    engine::PlayerPrefs::SetInt("PrivacyPolicyAccepted", 1);
    engine::PlayerPrefs::SetInt("TermOfServiceAccepted", 1);
    engine::PlayerPrefs::Save();
    tubula::HostOptions options;
    options.dataDir = dataDir;
    if (!session.Start(options, false)) return false;
    session.SetScreenSize(width, height);
    session.RunFrames(5);
    return true;
}
