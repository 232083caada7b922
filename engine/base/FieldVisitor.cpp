#include "engine/base/FieldVisitor.h"

#include <cstdlib>
#include <memory>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#define TUBULA_HAS_CXXABI 1
#endif

namespace engine {

std::string DemangledTypeName(const std::type_info& type) {
    std::string name = type.name();
#ifdef TUBULA_HAS_CXXABI
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    if (status == 0 && readable) name = readable.get();
#endif
    // Content authors know our types without the namespace.
    for (std::size_t at; (at = name.find("engine::")) != std::string::npos;) name.erase(at, 8);
    return name;
}

}  // namespace engine
