// Save files as a hostile disk or another program could leave them: parsing never crashes,
// and whatever parses writes back to text that parses again to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/PrefValues.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::vector<std::string> problems;
    auto values = engine::PrefValues::Parse(text, error, &problems);
    if (!values) return 0;
    const std::string written = values->ToText();
    auto again = engine::PrefValues::Parse(written, error);
    if (!again) {
        std::fprintf(stderr, "a save we wrote does not read back: %s\n%s\n", error.c_str(), written.c_str());
        std::abort();
    }
    if (again->ToText() != written) {
        std::fprintf(stderr, "a save does not write back the same:\n%s\n---\n%s\n", written.c_str(), again->ToText().c_str());
        std::abort();
    }
    return 0;
}
