#include "engine/data/JsonParser.h"

namespace engine {

namespace {

// Whether arrays and objects nest more than `limit` deep (strings skipped); the text is
// known to be JSON.
bool NestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

JsonParser::Result JsonParser::Parse(std::string_view text, int maxDepth) {
    Result result;
    try {
        // Without a per-event callback the library's parser is a quarter faster; the depth is
        // checked on the text afterwards, so a syntax error is still the first thing said.
        result.value = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        std::string what = e.what();
        auto at = what.find("parse error ");
        result.failure = Failure::Syntax;
        result.detail = at == std::string::npos ? what : what.substr(at + 12);
    } catch (const nlohmann::json::exception& e) {
        result.failure = Failure::Value;
        result.detail = e.what();
    }
    if (result.failure == Failure::None && NestsDeeperThan(text, maxDepth)) {
        result.failure = Failure::TooDeep;
        result.detail = "nested more than " + std::to_string(maxDepth) + " levels deep";
    }
    if (!result) result.value = nullptr;
    return result;
}

}  // namespace engine
