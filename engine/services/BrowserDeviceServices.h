#pragma once
// Device services in a browser page: the identifier in local storage, reachability from
// navigator.onLine, addresses opened in a new tab with noopener (bundled pages are served
// beside the page, under docs/). Built only for the web.
#ifdef __EMSCRIPTEN__
#include <string>

#include "engine/services/DeviceServices.h"

namespace engine::services {

class BrowserDeviceServices : public DeviceServices {
public:
    static constexpr const char* kStorageKey = "tubula.deviceId";

    std::string UniqueDeviceIdentifier() override;
    bool IsNetworkReachable() override;
    bool OpenAddress(const std::string& address) override;

private:
    std::string id_;
};

}  // namespace engine::services
#endif
