#pragma once
// Reads an enum field that content names by its EnumNames ("roundedBox", "Lit"). The reader
// also takes plain numbers; a number that names none of the values is refused here, with the
// reader's own message (file, object path, field), by asking for the field once more as a
// name, which a number is not.
#include <string>
#include <string_view>

#include "engine/base/FieldVisitor.h"

namespace engine {

template <NamedEnum E>
void ReflectChoice(FieldVisitor& v, std::string_view name, E& value) {
    v.Field(name, value);
    for (const auto& n : EnumNames(value))
        if (n.value == static_cast<int>(value)) return;
    std::string asName;
    v.String(name, asName);
}

}  // namespace engine
