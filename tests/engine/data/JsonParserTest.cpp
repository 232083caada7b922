// The one JSON parser: what it accepts, and how it says why it refuses the rest.
#include "engine/data/JsonParser.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(JsonParser, ParsesTextAndReportsEachKindOfFailureWithoutThrowing) {
    using F = JsonParser::Failure;
    struct Case {
        std::string text;
        F failure;
        std::string detail;  // part of the message, or "" for none
    };
    // The depth limit is 5, so five nested arrays pass and six don't. Brackets inside strings
    // don't count, even after an escaped quote. The text with six opening and only four closing
    // brackets is a syntax error, not TooDeep. 1e400 is well-formed JSON but too large for a
    // double, so it has a failure kind of its own.
    const Case cases[] = {
        {R"({"a": [1, 2, {"b": "c"}]})", F::None, ""},
        {"  7 ", F::None, ""},
        {"", F::Syntax, "line 1, column 1"},
        {"{\"a\": 1,\n \"b\" 2}", F::Syntax, "line 2, column 6"},
        {R"({"a": 1} trailing)", F::Syntax, "syntax error"},
        {"[1e400]", F::Value, "1e400"},
        {std::string(5, '[') + std::string(5, ']'), F::None, ""},
        {"[[[[{\"a\": 1}]]]]", F::None, ""},
        {R"({"text": "[[[[[[[[ {{{{{{{{"})", F::None, ""},
        {R"(["a \"quoted\" [[[[[[[[ bracket"])", F::None, ""},
        {"[[[[[[1]]]]", F::Syntax, ""},
        {std::string(6, '[') + std::string(6, ']'), F::TooDeep, "nested more than 5 levels deep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const JsonParser::Result r = JsonParser::Parse(c.text, 5);
        EXPECT_EQ(r.failure, c.failure) << r.detail;
        // The result converts to true exactly when there was no failure, so callers can test it
        // directly.
        EXPECT_EQ(static_cast<bool>(r), c.failure == F::None);
        if (!c.detail.empty()) {
            EXPECT_NE(r.detail.find(c.detail), std::string::npos) << r.detail;
        }
        if (!r) {
            EXPECT_TRUE(r.value.is_null()) << "nothing half parsed is handed out";
        }
    }
}

TEST(JsonParser, KeepsTheParsedValues) {
    // The limit of 8 leaves ample room here, as this text is only two levels deep.
    const JsonParser::Result r = JsonParser::Parse(R"({"name": "Tube", "speed": 2.5, "tags": ["a", "b"]})", 8);
    ASSERT_TRUE(r) << r.detail;
    EXPECT_EQ(r.value.at("name"), "Tube");
    EXPECT_DOUBLE_EQ(r.value.at("speed").get<double>(), 2.5);
    EXPECT_EQ(r.value.at("tags").size(), 2u);
}

}  // namespace
}  // namespace engine
