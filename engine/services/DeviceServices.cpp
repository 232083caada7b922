#include "engine/services/DeviceServices.h"

#include <random>

#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "engine/services/AddressFilter.h"

namespace engine::services {

namespace {

// A function-local static is built on first use, so it is ready even if called during static
// initialization.
std::unique_ptr<DeviceServices>& Slot() {
    static std::unique_ptr<DeviceServices> current;
    return current;
}

void ResetDeviceServices() { Slot().reset(); }
const StaticStateReset kReset("DeviceServices", &ResetDeviceServices);

}  // namespace

// The reference lasts only while this instance exists; do not keep it across Install or a reset.
DeviceServices& DeviceServices::Current() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<LocalDeviceServices>();
    return *slot;
}

std::unique_ptr<DeviceServices> DeviceServices::Install(std::unique_ptr<DeviceServices> services) {
    // Moved out first, since assigning over it would destroy the old instance. The caller now owns
    // it, and it may be null.
    auto previous = std::move(Slot());
    Slot() = std::move(services);
    return previous;
}

LocalDeviceServices::LocalDeviceServices() : id_(NewDeviceIdentifier()) {}

bool LocalDeviceServices::OpenAddress(const std::string& address) {
    std::string reason;
    // Filtered even though nothing opens, so a refused address logs its reason here too.
    if (!AddressFilter::IsOpenable(address, &reason)) {
        LogWarning("Refused to open an address: ", reason);
        return false;
    }
    Log("No browser in this run: not opening ", address);
    return false;
}

std::string NewDeviceIdentifier() {
    std::random_device device;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) {
        // i counts digits, not positions: hyphens before digits 8, 12, 16 and 20 land at positions
        // 8, 13, 18 and 23, the ones IsDeviceIdentifier checks, for 36 characters in all.
        if (i == 8 || i == 12 || i == 16 || i == 20) id.push_back('-');
        // The low four bits pick the digit: 0x2b & 15 is 11, which gives 'b'.
        id.push_back(kHex[device() & 15u]);
    }
    return id;
}

bool IsDeviceIdentifier(const std::string& id) {
    if (id.size() != 36) return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        const char c = id[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            // Upper-case hex is refused as well, since NewDeviceIdentifier writes only lower case.
            return false;
        }
    }
    return true;
}

}  // namespace engine::services
