#pragma once
// The program's one way into the JSON library's parser. Every text that becomes JSON (content,
// saves, the scene list, tool input) comes through Parse, so the parser is built into the
// program once rather than once per kind of input (strings, streams, iterators).
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class JsonParser {
public:
    enum class Failure {
        None,
        Syntax,   // not JSON; detail says where ("at line 3, column 7: syntax error ...")
        TooDeep,  // nested more than the caller allows
        Value,    // JSON, but a value the library refuses (a number beyond double, say)
    };
    struct Result {
        nlohmann::json value;  // null unless failure is None
        Failure failure = Failure::None;
        std::string detail;
        explicit operator bool() const { return failure == Failure::None; }
    };

    // Never throws. The parser itself is not recursive, but what is built from the tree
    // afterwards is, so depth is refused here, once: more than maxDepth arrays and objects
    // inside one another.
    static Result Parse(std::string_view text, int maxDepth);
};

}  // namespace engine
