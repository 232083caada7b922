// The reflection list read from JSON: every field kind, defaults, and the messages a wrong
// value gets. Plain structs only; references and assets are covered with prefabs.
#include <gtest/gtest.h>

#include "engine/data/ContentError.h"
#include "engine/data/JsonFieldReader.h"
#include "tests/engine/data/DataTestTypes.h"

namespace engine {
namespace {

using datatest::Hue;
using datatest::Plain;
using datatest::Tint;
using Json = nlohmann::json;

// Holds one field for each kind the reader is tested on, including a struct, a list of structs and
// a list of lists. Values such as 3 and 1.5 are deliberately not zero, so a field that was reset
// can be told from one left alone.
struct Sample {
    int _count = 3;
    float _speed = 1.5f;
    bool _flag = false;
    std::string _label = "none";
    Hue _hue = Hue::Blue;
    Plain _plain = Plain::First;
    Vector2 _v2{1, 2};
    Vector3 _v3{1, 2, 3};
    Color _color{1, 1, 1, 1};
    Quaternion _turn{1, 0, 0, 0};
    std::vector<float> _weights{0.5f};
    Tint _tint;
    std::vector<Tint> _tints;
    std::vector<std::vector<int>> _grid;
    // The names passed here are the JSON keys, and they also appear in error messages. Fields are
    // passed by reference, so the reader writes straight into the object.
    void Reflect(FieldVisitor& v) {
        v.Field("_count", _count);
        v.Field("_speed", _speed);
        v.Field("_flag", _flag);
        v.Field("_label", _label);
        v.Field("_hue", _hue);
        v.Field("_plain", _plain);
        v.Field("_v2", _v2);
        v.Field("_v3", _v3);
        v.Field("_color", _color);
        v.Field("_turn", _turn);
        v.Field("_weights", _weights);
        v.Field("_tint", _tint);
        v.Field("_tints", _tints);
        v.Field("_grid", _grid);
    }
};

// Reads with a fixed file name and object path, which the error test expects to get back. "Sample"
// becomes the first part of each reported field name. The null pointers leave the reader without a
// scope for references, which Sample doesn't need.
void ReadSample(const Json& json, Sample& s) {
    JsonFieldReader::Read(json, {"samples/s.json", "Root/Child", nullptr, nullptr}, "Sample", {},
                          [&](FieldVisitor& v) { s.Reflect(v); });
}

TEST(JsonFieldReader, AbsentKeysKeepTheConstructorValues) {
    Sample s;
    ReadSample(Json::object(), s);
    // Compared with a second untouched object, so these expectations follow the initial values in
    // Sample if they change.
    Sample fresh;
    EXPECT_EQ(s._count, fresh._count);
    EXPECT_EQ(s._speed, fresh._speed);
    EXPECT_EQ(s._label, fresh._label);
    EXPECT_EQ(s._hue, Hue::Blue);
    EXPECT_EQ(s._v3, fresh._v3);
    EXPECT_EQ(s._weights, fresh._weights);
    EXPECT_EQ(s._tint._main, fresh._tint._main);
    EXPECT_EQ(s._tint.afterReadCalls, 0) << "an absent struct is not read";
}

TEST(JsonFieldReader, ReadsEveryKind) {
    Sample s;
    // Some values are not written in the field's own form: the whole number 2 goes into a float,
    // the enum _plain is given by number, and _turn takes three angles in degrees although it is
    // stored as a quaternion.
    ReadSample(Json::parse(R"({
        "_count": -4, "_speed": 2, "_flag": true, "_label": "Зебра",
        "_hue": "Orange", "_plain": 2,
        "_v2": [3, 4], "_v3": [0.5, -1, 2], "_color": "#ff800040",
        "_turn": [0, 90, 0],
        "_weights": [], "_tint": {"_alpha": 0.25, "_steps": [1, 2]},
        "_tints": [{"_main": [0, 0, 1, 1]}, {}],
        "_grid": [[1], [2, 3]]
    })"), s);
    EXPECT_EQ(s._count, -4);
    EXPECT_EQ(s._speed, 2.0f);
    EXPECT_TRUE(s._flag);
    EXPECT_EQ(s._label, "Зебра");
    EXPECT_EQ(s._hue, Hue::Orange);
    EXPECT_EQ(s._plain, Plain::Third);
    EXPECT_EQ(s._v2, Vector2(3, 4));
    EXPECT_EQ(s._v3, Vector3(0.5f, -1, 2));
    EXPECT_NEAR(s._color.r, 1.0f, 1e-6);
    // The digits are read in pairs as red, green, blue and alpha: ff is 255, 80 is 128, 00 is 0
    // and 40 is 64, each divided by 255.
    EXPECT_NEAR(s._color.g, 128 / 255.0f, 1e-6);
    EXPECT_NEAR(s._color.b, 0.0f, 1e-6);
    EXPECT_NEAR(s._color.a, 64 / 255.0f, 1e-6);
    EXPECT_LT(math::Angle(s._turn, math::Euler(0, 90, 0)), 1e-3f);
    EXPECT_TRUE(s._weights.empty()) << "an empty array clears the list";
    EXPECT_EQ(s._tint._alpha, 0.25f);
    EXPECT_EQ(s._tint._main, Color(1, 1, 1, 1)) << "struct fields not given keep their defaults";
    EXPECT_EQ(s._tint._steps, (std::vector<int>{1, 2}));
    EXPECT_EQ(s._tint.afterReadCalls, 1);
    ASSERT_EQ(s._tints.size(), 2u);
    EXPECT_EQ(s._tints[0]._main, Color(0, 0, 1, 1));
    EXPECT_EQ(s._tints[1]._main, Color(1, 1, 1, 1));
    // The second entry is an empty object. It still counts as read, so it gets its one after-read
    // call, unlike a struct whose key is absent.
    EXPECT_EQ(s._tints[1].afterReadCalls, 1);
    EXPECT_EQ(s._grid, (std::vector<std::vector<int>>{{1}, {2, 3}}));
}

TEST(JsonFieldReader, HexColorWithoutAlphaIsOpaque) {
    Sample s;
    ReadSample(Json{{"_color", "#000000"}}, s);
    EXPECT_EQ(s._color, Color(0, 0, 0, 1));
}

// Each wrong value names the file, the object path, the field and what was expected.
TEST(JsonFieldReader, WrongValuesAreContentErrors) {
    struct Case {
        const char* json;
        const char* field;
        const char* problem;
    };
    // The field column shows how a path grows: the type name, then field names joined by dots,
    // then zero-based indexes, as in "Sample._tints[1]._steps[1]". Numbers aren't converted to
    // fit: 1.5 isn't cut to 1, and 3000000000 is refused because it is above 2147483647. A
    // misspelled key is an error too, at the top level and inside a struct.
    const Case cases[] = {
        {R"({"_count": "3"})", "Sample._count", "expected a 32-bit integer, got \"3\""},
        {R"({"_count": 1.5})", "Sample._count", "expected a 32-bit integer"},
        {R"({"_count": 3000000000})", "Sample._count", "expected a 32-bit integer"},
        {R"({"_speed": "fast"})", "Sample._speed", "expected a number, got \"fast\""},
        {R"({"_speed": null})", "Sample._speed", "expected a number, got null"},
        {R"({"_flag": 1})", "Sample._flag", "expected true or false"},
        {R"({"_label": 7})", "Sample._label", "expected a string"},
        {R"({"_hue": "Purple"})", "Sample._hue", "expected one of Red, Blue, Orange or an integer"},
        {R"({"_plain": "Second"})", "Sample._plain", "expected an integer"},
        {R"({"_v3": [1, 2]})", "Sample._v3", "expected an array of 3 numbers"},
        {R"({"_v3": [1, 2, "3"]})", "Sample._v3", "expected an array of 3 numbers"},
        {R"({"_color": "#12345"})", "Sample._color", "expected an array of 4 numbers or \"#rrggbb[aa]\""},
        {R"({"_turn": [0, 0, 0, 1]})", "Sample._turn", "expected Euler angles in degrees [x, y, z]"},
        {R"({"_weights": 1})", "Sample._weights", "expected an array"},
        {R"({"_weights": [1, "x"]})", "Sample._weights[1]", "expected a number"},
        {R"({"_tint": []})", "Sample._tint", "expected an object (datatest::Tint)"},
        {R"({"_tint": {"_alpah": 1}})", "Sample._tint._alpah", "unknown field"},
        {R"({"_tints": [{}, {"_steps": [1, true]}]})", "Sample._tints[1]._steps[1]", "expected a 32-bit integer"},
        {R"({"_grid": [[1], [2, "x"]]})", "Sample._grid[1][1]", "expected a 32-bit integer"},
        {R"({"_sped": 1})", "Sample._sped", "unknown field"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        Sample s;
        try {
            ReadSample(Json::parse(c.json), s);
            // Reached only if the read didn't throw. It records the failure and lets the loop go
            // on to the remaining cases.
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "samples/s.json");
            EXPECT_EQ(e.objectPath(), "Root/Child");
            EXPECT_EQ(e.field(), c.field);
            // Only part of the message is compared, since it may go on to quote the value it got.
            EXPECT_NE(e.problem().find(c.problem), std::string::npos) << e.problem();
            // The full text joins the four parts with colons, for example "samples/s.json:
            // Root/Child: Sample._speed: expected a number, got null".
            EXPECT_EQ(std::string(e.what()), "samples/s.json: Root/Child: " + std::string(c.field) + ": " + e.problem());
        }
    }
}

TEST(JsonFieldReader, ReferencesNeedAFileScope) {
    struct WithRef {
        Ref<GameObject> _target;
        void Reflect(FieldVisitor& v) { v.Field("_target", _target); }
    } w;
    // With both scope pointers null there is nothing to look "#a" up in. The reader must throw
    // rather than leave the reference empty, which would look like a deliberate null.
    EXPECT_THROW(JsonFieldReader::Read(Json{{"_target", "#a"}}, {"config/x.json", "", nullptr, nullptr}, "X", {},
                                       [&](FieldVisitor& v) { w.Reflect(v); }),
                 ContentError);
}

}  // namespace
}  // namespace engine
