/*
 * Looks up component factories by type name and runs them on a target object.
 */
#include "engine/scene/ComponentRegistry.h"

namespace engine {

std::map<std::string, ComponentRegistry::Factory>& ComponentRegistry::Entries() {
    // Built on first use, so registrations running during static initialisation in other source
    // files find the map ready.
    static std::map<std::string, Factory> entries;
    return entries;
}

bool ComponentRegistry::Has(const std::string& typeName) { return Entries().count(typeName) > 0; }

Component* ComponentRegistry::Create(const std::string& typeName, GameObject& target) {
    auto it = Entries().find(typeName);
    return it == Entries().end() ? nullptr : it->second(target);
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (const auto& [name, _] : Entries()) out.push_back(name);
    return out;
}

}  // namespace engine
