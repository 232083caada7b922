/*
 * Keeps one applier and one reader per animated property in a fixed table indexed by the enum
 * value. Entry objects fill it during static initialisation, and the animator's lookups then read
 * it without searching.
 */
#include "engine/anim/AnimatedPropertyRegistry.h"

#include <array>

namespace engine::anim {

namespace {
// Relies on Active staying the last enumerator; one added after it would index past the table.
constexpr std::size_t kPropertyCount = static_cast<std::size_t>(AnimatedProperty::Active) + 1;
// Function-local, so registrations from any translation unit find it constructed.
struct Accessors {
    PropertyApplier apply = nullptr;
    PropertyReader read = nullptr;
};
std::array<Accessors, kPropertyCount>& Registered() {
    static std::array<Accessors, kPropertyCount> registered{};
    return registered;
}
}  // namespace

AnimatedPropertyRegistry::Entry::Entry(AnimatedProperty property, PropertyApplier apply, PropertyReader read) {
    // A second registration for the same property replaces both functions of the first.
    Registered()[static_cast<std::size_t>(property)] = {apply, read};
}

PropertyApplier AnimatedPropertyRegistry::Find(AnimatedProperty property) {
    return Registered()[static_cast<std::size_t>(property)].apply;
}

PropertyReader AnimatedPropertyRegistry::FindReader(AnimatedProperty property) {
    return Registered()[static_cast<std::size_t>(property)].read;
}

}  // namespace engine::anim
