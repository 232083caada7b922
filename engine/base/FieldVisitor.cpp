#include "engine/base/FieldVisitor.h"

#include <cctype>

namespace engine {
namespace {

std::string WithoutOwnNamespace(std::string_view name) {
    std::string out(detail::WithoutOwnNamespace(name, nullptr), '\0');
    detail::WithoutOwnNamespace(name, out.data());
    return out;
}

}  // namespace

std::string ReadableTypeName(const std::type_info& type) {
    // A class's name as the Itanium ABI writes it: "6Prefab" at the top level,
    // "N6engine6PrefabE" inside namespaces. That is all our dynamic types need, and reading
    // it here keeps the library's full demangler (tens of kilobytes) out of the program.
    std::string_view mangled = type.name();
    if (!mangled.empty() && mangled.front() == '*') mangled.remove_prefix(1);  // GCC: internal linkage
    const bool nested = !mangled.empty() && mangled.front() == 'N';
    std::string_view rest = nested ? mangled.substr(1) : mangled;
    std::string out;
    while (!rest.empty() && std::isdigit(static_cast<unsigned char>(rest.front()))) {
        std::size_t length = 0;
        while (!rest.empty() && std::isdigit(static_cast<unsigned char>(rest.front()))) {
            length = length * 10 + static_cast<std::size_t>(rest.front() - '0');
            rest.remove_prefix(1);
            if (length > rest.size()) return WithoutOwnNamespace(mangled);
        }
        const std::string_view part = rest.substr(0, length);
        rest.remove_prefix(length);
        if (!out.empty()) out += "::";
        out += part == "_GLOBAL__N_1" ? std::string_view("(anonymous namespace)") : part;
        if (!nested) break;
    }
    // Templates, local classes and the like keep the compiler's spelling.
    if (out.empty() || rest != (nested ? "E" : "")) return WithoutOwnNamespace(mangled);
    return WithoutOwnNamespace(out);
}

}  // namespace engine
