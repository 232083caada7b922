// Level sources as a hand edit or a broken merge could leave them: the level compiler never
// crashes, and a source it accepts gives a template that is JSON and compiles the same twice.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "apps/tools/LevelMap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    nlohmann::ordered_json level;
    LevelMap::Error error;
    if (!LevelMap::Compile(text, "Fuzzed", level, error)) {
        (void)error.Text();  // the message is built for every refusal
        return 0;
    }
    const std::string dumped = LevelMap::Dump(level);
    if (!nlohmann::json::accept(dumped)) {
        std::fprintf(stderr, "a compiled template is not JSON:\n%s\n", dumped.c_str());
        std::abort();
    }
    nlohmann::ordered_json again;
    if (!LevelMap::Compile(text, "Fuzzed", again, error) || LevelMap::Dump(again) != dumped) {
        std::fprintf(stderr, "the same source compiles to another template\n");
        std::abort();
    }
    return 0;
}
