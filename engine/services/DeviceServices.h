#pragma once
// What the game asks of the device: a unique identifier of this installation, whether any
// network is reachable, and opening an address in the device's browser. One process-wide
// instance; hosts install the platform's (DesktopDeviceServices, BrowserDeviceServices),
// tests install their own. Until a host does, a local stand-in answers: a random identifier
// kept in memory, reachable, and every address refused (nothing is opened in tests).
#include <memory>
#include <string>

namespace engine::services {

class DeviceServices {
public:
    virtual ~DeviceServices() = default;

    // Created once per installation and the same at every later launch.
    virtual std::string UniqueDeviceIdentifier() = 0;
    virtual bool IsNetworkReachable() = 0;
    // Opens `address` when AddressFilter accepts it; false (and a log line) otherwise.
    virtual bool OpenAddress(const std::string& address) = 0;
    // The folder the game's own files live in (save folder); empty when there is none.
    virtual std::string DataDirectory() { return {}; }

    static DeviceServices& Current();
    // Installs `services` (null puts the local stand-in back); returns the previous one.
    static std::unique_ptr<DeviceServices> Install(std::unique_ptr<DeviceServices> services);
};

// The stand-in used until a host installs the platform's services.
class LocalDeviceServices : public DeviceServices {
public:
    LocalDeviceServices();
    std::string UniqueDeviceIdentifier() override { return id_; }
    bool IsNetworkReachable() override { return reachable_; }
    bool OpenAddress(const std::string& address) override;
    void SetNetworkReachable(bool reachable) { reachable_ = reachable; }

private:
    std::string id_;
    bool reachable_ = true;
};

// A fresh random identifier: 32 lower-case hex digits in the 8-4-4-4-12 layout.
std::string NewDeviceIdentifier();
// True when `id` has the layout NewDeviceIdentifier makes.
bool IsDeviceIdentifier(const std::string& id);

}  // namespace engine::services
