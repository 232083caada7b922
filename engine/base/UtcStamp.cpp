/*
 * Formats the current UTC time to the second; calls within the same second give equal text.
 */
#include "engine/base/UtcStamp.h"

#include <ctime>

namespace engine {

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

}  // namespace engine
