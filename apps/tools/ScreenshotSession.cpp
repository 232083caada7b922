/*
 * Starts a game session on a throwaway save folder and writes its frames as PNG files.
 * ScreenshotShooter::Start sets up the GL context, then the view, then the session, and gives up
 * at the first that fails; Shoot needs the first two.
 */
#include "apps/tools/ScreenshotSession.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "apps/tubula/host/HostOptions.h"
#include "apps/tubula/view/GameView.h"
#include "engine/render/gl/OffscreenContext.h"
#include "engine/data/PlayerPrefs.h"

bool StartScreenshotSession(tubula::GameSession& session, const std::string& dataDirName, int width, int height) {
    std::error_code ec;
    const std::string dataDir = (std::filesystem::temp_directory_path() / dataDirName).string();
    // Clears what an earlier run left under the same name; the error code keeps a failed removal
    // from throwing.
    std::filesystem::remove_all(dataDir, ec);
    // The store is chosen before the values are set, and both come before the session starts.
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

// Defaulted here, where the types behind the unique_ptr members are complete; the header only
// declares them.
ScreenshotShooter::ScreenshotShooter() = default;
ScreenshotShooter::~ScreenshotShooter() = default;

bool ScreenshotShooter::Start(const std::string& outDir, const std::string& dataDirName, int width, int height) {
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    out_ = outDir;
    width_ = width;
    height_ = height;
    context_ = engine::gl::OffscreenContext::Create(width, height);
    if (!context_) return false;
    context_->Bind();
    view_ = std::make_unique<tubula::GameView>();
    if (!view_->Init()) return false;
    return StartScreenshotSession(session_, dataDirName, width, height);
}

bool ScreenshotShooter::Shoot(const std::string& name) {
    if (!context_ || !view_) return false;
    context_->Bind();
    view_->Draw(session_.engine(), width_, height_);
    const std::string path = out_ + "/" + name + ".png";
    if (!context_->Screenshot(path)) return false;
    std::printf("wrote %s\n", path.c_str());
    // Counts only pictures really written, so a tool can compare it with the number it expected.
    ++written_;
    return true;
}
