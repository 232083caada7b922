#include "engine/anim/AnimatedPropertyRegistry.h"

#include <array>

namespace engine::anim {

namespace {
constexpr std::size_t kPropertyCount = static_cast<std::size_t>(AnimatedProperty::Active) + 1;
// Function-local, so registrations from any translation unit find it constructed.
std::array<PropertyApplier, kPropertyCount>& Appliers() {
    static std::array<PropertyApplier, kPropertyCount> appliers{};
    return appliers;
}
}  // namespace

AnimatedPropertyRegistry::Entry::Entry(AnimatedProperty property, PropertyApplier apply) {
    Appliers()[static_cast<std::size_t>(property)] = apply;
}

PropertyApplier AnimatedPropertyRegistry::Find(AnimatedProperty property) {
    return Appliers()[static_cast<std::size_t>(property)];
}

}  // namespace engine::anim
