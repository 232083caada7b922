// Value semantics shared by every backend, checked on the memory store.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

#include "engine/data/MemoryPrefStore.h"

namespace engine {
namespace {

TEST(PrefStore, AbsentKeysReadTheGivenDefaultOrZero) {
    MemoryPrefStore s;
    EXPECT_EQ(s.GetInt("Level"), 0);
    EXPECT_EQ(s.GetInt("Level", 1), 1);
    EXPECT_EQ(s.GetFloat("Speed"), 0.0f);
    EXPECT_EQ(s.GetFloat("Speed", 2.5f), 2.5f);
    EXPECT_EQ(s.GetString("Name"), "");
    EXPECT_EQ(s.GetString("Name", "x"), "x");
    // The reads above returned defaults without storing them, so the key is still absent.
    EXPECT_FALSE(s.HasKey("Level"));
}

TEST(PrefStore, ReadsBackWhatWasWrittenAndOverwrites) {
    MemoryPrefStore s;
    s.SetInt("Level", 3);
    s.SetFloat("Speed", 1.25f);
    s.SetString("SkinName", "Зебра");
    // Level is written a second time after other keys, and the later value must win without
    // disturbing them.
    s.SetInt("Level", -7);
    EXPECT_EQ(s.GetInt("Level", 1), -7);
    EXPECT_EQ(s.GetFloat("Speed"), 1.25f);
    EXPECT_EQ(s.GetString("SkinName"), "Зебра");
    EXPECT_TRUE(s.HasKey("Level"));
    EXPECT_TRUE(s.HasKey("SkinName"));
}

// Reading a key as another kind gives the default; writing it as another kind replaces it.
TEST(PrefStore, TypeMismatchReadsTheDefault) {
    MemoryPrefStore s;
    s.SetString("k", "5");
    // The text "5" isn't parsed into a number. The rule holds between the number kinds as well:
    // below, the int 5 doesn't read as a float, nor 2.0f as an int.
    EXPECT_EQ(s.GetInt("k", 9), 9);
    EXPECT_EQ(s.GetFloat("k", 0.5f), 0.5f);
    s.SetInt("n", 5);
    EXPECT_EQ(s.GetFloat("n", -1.0f), -1.0f);
    EXPECT_EQ(s.GetString("n", "d"), "d");
    s.SetFloat("f", 2.0f);
    EXPECT_EQ(s.GetInt("f", 4), 4);
    // A read of the wrong kind changes nothing, so the string is still stored.
    EXPECT_TRUE(s.HasKey("k"));

    s.SetInt("k", 6);
    EXPECT_EQ(s.GetInt("k"), 6);
    // A key has one value of one kind. Storing the int removed the string, which would otherwise
    // still be found here.
    EXPECT_EQ(s.GetString("k", "gone"), "gone");
}

TEST(PrefStore, DeleteKeyAndDeleteAll) {
    MemoryPrefStore s;
    s.SetInt("a", 1);
    s.SetInt("b", 2);
    s.DeleteKey("a");
    // Deleting a key that doesn't exist is allowed and has no effect on the others.
    s.DeleteKey("never-there");
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_EQ(s.GetInt("a", 10), 10);
    EXPECT_EQ(s.GetInt("b"), 2);
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("b"));
}

// Only Save makes values durable; a crash before it keeps the previous flush.
TEST(PrefStore, WritesBecomeDurableOnlyAtSave) {
    MemoryPrefStore s;
    s.SetInt("Level", 2);
    EXPECT_TRUE(s.dirty());
    // saved() shows the values as of the last Save, so the new one is missing there until then.
    EXPECT_FALSE(s.saved().Find("Level"));
    EXPECT_TRUE(s.Save());
    EXPECT_FALSE(s.dirty());
    ASSERT_TRUE(s.saved().Find("Level"));
    EXPECT_EQ(std::get<int>(*s.saved().Find("Level")), 2);
    EXPECT_EQ(s.saveCount(), 1);

    // A deletion is a change like any other: it marks the store dirty and reaches the saved copy
    // only with the next Save.
    s.DeleteKey("Level");
    EXPECT_TRUE(s.dirty());
    EXPECT_TRUE(s.Save());
    EXPECT_FALSE(s.saved().Find("Level"));
    EXPECT_EQ(s.saveCount(), 2);
}

TEST(PrefValues, TextRoundTripKeepsEveryKind) {
    // The values are chosen for what text can lose: the ends of the int range, a fraction with no
    // exact binary form, characters that need escaping, an empty string, and infinities, for which
    // JSON has no number.
    PrefValues v;
    v.Set("int", 42);
    v.Set("min", std::numeric_limits<int>::min());
    v.Set("max", std::numeric_limits<int>::max());
    v.Set("whole float", 2.0f);
    v.Set("tenth", 0.1f);
    v.Set("inf", std::numeric_limits<float>::infinity());
    v.Set("-inf", -std::numeric_limits<float>::infinity());
    v.Set("text", std::string("quote \" and\nnewline, ünïcode"));
    v.Set("empty", std::string());
    std::string error;
    auto back = PrefValues::Parse(v.ToText(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, v);
    // Written carelessly, 2.0f would turn into the integer 2 and then read as absent through
    // GetFloat. The kind has to survive as well as the value.
    EXPECT_TRUE(std::holds_alternative<float>(*back->Find("whole float")));

    // Tested apart from the rest because NaN isn't equal to itself, so comparing whole sets of
    // values would fail even after a perfect round trip.
    PrefValues nan;
    nan.Set("nan", std::numeric_limits<float>::quiet_NaN());
    auto nanBack = PrefValues::Parse(nan.ToText(), error);
    ASSERT_TRUE(nanBack) << error;
    EXPECT_TRUE(std::isnan(std::get<float>(*nanBack->Find("nan"))));
}

TEST(PrefValues, RejectsTextThatIsNotAStore) {
    struct Case {
        std::string text;
        const char* reason;
    };
    // These faults cost the whole text, because its structure can't be relied on. A number beyond
    // the range of a double, 1e400, belongs here since the parser itself refuses it. The last case
    // has 40 arrays inside one object, 41 levels against a limit of 32, and fails although the
    // section is an unknown one.
    const Case cases[] = {
        {"", "not valid JSON"},
        {"{\"int\": {\"a\": 1}", "not valid JSON"},
        {"{\"int\": {\"a\": 1e400}}", "not valid JSON"},
        {"[1, 2]", "top level is not an object"},
        {"{\"int\": [1]}", "section \"int\" is not an object"},
        {"{\"string\": \"x\"}", "section \"string\" is not an object"},
        {"{\"later\": " + std::string(40, '[') + std::string(40, ']') + "}", "nested more than 32 levels deep"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(PrefValues::Parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
    }
}

// One odd value costs that value alone: it reads as absent (so its default), is reported,
// and is written back as it was unless the game stores a new value under the key.
TEST(PrefValues, AValueOfTheWrongKindIsLeftOutAloneAndKept) {
    struct Case {
        const char* text;
        const char* key;
        const char* problem;
    };
    // Each text pairs one odd value with a good one under "b". 4294967296 is 2 to the power of 32,
    // which would become 0 if cut to 32 bits. 1e39 is fine as a double but above the largest
    // float, about 3.4e38, so it is caught per value and not by the parser.
    const Case cases[] = {
        {"{\"int\": {\"a\": \"1\", \"b\": 2}}", "a", "key \"a\" in \"int\""},
        {"{\"int\": {\"a\": 1.5, \"b\": 2}}", "a", "key \"a\" in \"int\""},
        {"{\"int\": {\"a\": 4294967296, \"b\": 2}}", "a", "key \"a\" in \"int\""},
        {"{\"float\": {\"a\": null}, \"int\": {\"b\": 2}}", "a", "key \"a\" in \"float\""},
        {"{\"float\": {\"a\": 1e39}, \"int\": {\"b\": 2}}", "a", "key \"a\" in \"float\""},
        {"{\"string\": {\"a\": 3}, \"int\": {\"b\": 2}}", "a", "key \"a\" in \"string\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        std::vector<std::string> problems;
        auto values = PrefValues::Parse(c.text, error, &problems);
        ASSERT_TRUE(values) << error;
        // The key looks absent to the caller, although the value is kept internally for writing
        // back.
        EXPECT_FALSE(values->Find(c.key));
        ASSERT_NE(values->Find("b"), nullptr);
        EXPECT_EQ(std::get<int>(*values->Find("b")), 2);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];

        auto again = PrefValues::Parse(values->ToText(), error);
        ASSERT_TRUE(again) << error;
        // Equality alone would also hold if both sides had lost the odd value in the same way, so
        // the kept value has to be part of what is compared.
        EXPECT_EQ(*again, *values) << "the odd value is written back";

        // The new value is a string whatever section the odd one was in. The kept value must go
        // even then, or the key would be written twice under different kinds.
        values->Set(c.key, std::string("new"));
        auto replaced = PrefValues::Parse(values->ToText(), error, &problems);
        ASSERT_TRUE(replaced);
        EXPECT_EQ(replaced->keptCount(), 0u) << "a value the game stores replaces the odd one";
        EXPECT_EQ(std::get<std::string>(*replaced->Find(c.key)), "new");
    }
}

TEST(PrefValues, SectionsAndMembersANewerVersionAddsAreWrittenBackUnchanged) {
    const char* text = R"({"version": 3, "int": {"Level": 7}, "achievements": {"firstWin": [1, {"at": "2026"}]},
                          "bool": {"x": true}})";
    std::string error;
    auto values = PrefValues::Parse(text, error);
    ASSERT_TRUE(values) << error;
    EXPECT_EQ(std::get<int>(*values->Find("Level")), 7);
    EXPECT_EQ(values->version(), 3);
    // A known value is changed before writing, so the text has to be built anew and can't simply
    // be the input handed back.
    values->Set("Level", 8);

    const auto written = nlohmann::json::parse(values->ToText());
    EXPECT_EQ(written["version"], 3) << "a newer file keeps its version";
    EXPECT_EQ(written["int"]["Level"], 8);
    // Compared as parsed JSON, so spacing and key order don't matter but the nested content has to
    // be complete.
    EXPECT_EQ(written["achievements"], nlohmann::json::parse(R"({"firstWin": [1, {"at": "2026"}]})"));
    EXPECT_EQ(written["bool"], nlohmann::json::parse(R"({"x": true})"));
}

TEST(PrefValues, EveryFileCarriesItsVersion) {
    // Even a set with no values writes its version, so a reader can tell the format of an empty
    // store.
    const auto written = nlohmann::json::parse(PrefValues().ToText());
    EXPECT_EQ(written["version"], PrefValues::kVersion);
}

}  // namespace
}  // namespace engine
