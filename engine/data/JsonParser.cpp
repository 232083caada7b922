#include "engine/data/JsonParser.h"

namespace engine {

JsonParser::Result JsonParser::Parse(std::string_view text, int maxDepth) {
    Result result;
    bool tooDeep = false;
    try {
        using Event = nlohmann::json::parse_event_t;
        result.value = nlohmann::json::parse(text, [&](int depth, Event event, nlohmann::json&) {
            // `depth` counts the containers around this one: the (maxDepth + 1)-th is refused.
            if ((event == Event::object_start || event == Event::array_start) && depth >= maxDepth) tooDeep = true;
            return !tooDeep;
        });
    } catch (const nlohmann::json::parse_error& e) {
        std::string what = e.what();
        auto at = what.find("parse error ");
        result.failure = Failure::Syntax;
        result.detail = at == std::string::npos ? what : what.substr(at + 12);
    } catch (const nlohmann::json::exception& e) {
        result.failure = Failure::Value;
        result.detail = e.what();
    }
    if (result.failure == Failure::None && tooDeep) {
        result.failure = Failure::TooDeep;
        result.detail = "nested more than " + std::to_string(maxDepth) + " levels deep";
    }
    if (!result) result.value = nullptr;
    return result;
}

}  // namespace engine
