#include "engine/base/StaticState.h"

#include <utility>

namespace engine {
namespace {
struct Entry {
    std::string name;
    StaticResetFunction reset;
};
// A function-local list, so registrations from any translation unit's static initialisers
// find it constructed.
std::vector<Entry>& Registry() {
    static std::vector<Entry> entries;
    return entries;
}
}  // namespace

StaticStateReset::StaticStateReset(const char* name, StaticResetFunction reset) {
    if (reset) Registry().push_back({name ? name : "", reset});
}

void ResetStaticState() {
    for (const Entry& e : Registry()) e.reset();
}

std::vector<std::string> StaticStateNames() {
    std::vector<std::string> names;
    for (const Entry& e : Registry()) names.push_back(e.name);
    return names;
}

}  // namespace engine
