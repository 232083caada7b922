#pragma once
// Device services on the desktop. The identifier lives in a file "device-id" in the save
// folder, created once; reachability is a setting (the host's --offline); addresses open
// through the system's opener (xdg-open) started with an argument list, never a shell.
#include <functional>
#include <string>
#include <vector>

#include "engine/services/DeviceServices.h"

namespace engine::services {

class DesktopDeviceServices : public DeviceServices {
public:
    static constexpr const char* kIdFileName = "device-id";
    // Starts a program from an argument list (argv[0] is looked up on PATH); true when it
    // started. Tests pass their own to see what would be run.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    DesktopDeviceServices(std::string dataDirectory, std::string contentDirectory, bool reachable = true,
                          Launcher launcher = {});

    std::string UniqueDeviceIdentifier() override;
    bool IsNetworkReachable() override { return reachable_; }
    bool OpenAddress(const std::string& address) override;
    std::string DataDirectory() override { return dataDirectory_; }
    void SetNetworkReachable(bool reachable) { reachable_ = reachable; }

    // posix_spawnp without a shell; the child is reaped in the background.
    static bool SpawnDetached(const std::vector<std::string>& argv);

private:
    std::string dataDirectory_;
    std::string contentDirectory_;
    bool reachable_;
    Launcher launcher_;
    std::string id_;
};

}  // namespace engine::services
