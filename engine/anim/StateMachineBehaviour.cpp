/*
 * Keeps a process-wide map from behaviour names to factories, from which new instances are made on
 * request.
 */
#include "engine/anim/StateMachineBehaviour.h"

namespace engine::anim {

// A function-local static is built on first use, so registrations made during static
// initialisation find a constructed map whatever order the source files initialise in.
std::map<std::string, StateMachineBehaviourRegistry::Factory>& StateMachineBehaviourRegistry::Entries() {
    static std::map<std::string, Factory> entries;
    return entries;
}

bool StateMachineBehaviourRegistry::Has(const std::string& name) { return Entries().count(name) != 0; }

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviourRegistry::Create(const std::string& name) {
    auto it = Entries().find(name);
    return it == Entries().end() ? nullptr : it->second();
}

std::vector<std::string> StateMachineBehaviourRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [name, factory] : Entries()) names.push_back(name);
    return names;
}

}  // namespace engine::anim
