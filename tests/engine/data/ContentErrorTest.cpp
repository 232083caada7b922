// Bad content fails to instantiate with one error line naming the file, the object path and
// the field; nothing is left in the scene, nothing woke up, nothing threw.
#include <gtest/gtest.h>

#include <map>

#include "engine/data/Instantiate.h"
#include "tests/engine/data/ContentFixture.h"

namespace engine {
namespace {

using datatest::Recorder;

struct ErrorCase {
    // Also used as the name of the test, so it must be unique among the rows and hold only
    // letters, digits and underscores.
    const char* title;
    // Keyed by content path. JSON that does not parse belongs here and not in the level text,
    // because the test requires level.json itself to load.
    std::map<std::string, std::string> files;  // besides prefabs/level.json
    const char* level;                         // the children of Level1/Tube
    const char* expected;                      // the whole message, or its start
};

// GoogleTest finds this by argument lookup when it prints a parameter; without it a failing case
// would be shown as raw bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.title; }

// ContentFixture brings the content folder, the log and the engine; WithParamInterface adds
// GetParam for the row under test.
class ContentErrorTest : public testing::ContentFixture, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ContentErrorTest, IsReportedAndLeavesNothingBehind) {
    const ErrorCase& c = GetParam();
    // These two files are good and exist in each case. A reference to the plain prefab where a
    // palette is wanted, or to the palette without its "asset:" prefix, therefore fails for that
    // reason and not because a file is missing.
    Write("prefabs/plain.json", R"({"name": "Plain"})");
    Write("config/palette.json", R"({"type": "DataTest.Palette"})");
    for (const auto& [path, text] : c.files) Write(path, text);
    // The row's text becomes the child list of Tube. The Recorders on Level1 and Tube would note
    // it if any part of the tree woke up, and the ids "rec" and "tube" are targets for the rows
    // about wrong references and duplicate ids.
    Write("prefabs/level.json", std::string(R"({"name": "Level1",
        "components": [{"type": "DataTest.Recorder", "id": "rec"}],
        "children": [{"name": "Tube", "id": "tube", "components": [{"type": "DataTest.Recorder"}],
                      "children": [)") + c.level + "]}]}");

    // Loading the level must succeed, so the error has to come from building the tree. That is why
    // 1e400, which the JSON parser itself rejects, sits in a separate nested prefab, while 1e39
    // can stand in the level: it fits a double and is refused only as a float.
    auto prefab = LoadPrefab("prefabs/level.json");
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(Instantiate(prefab), nullptr);

    // One line in all, even for an error several prefabs down: the outer levels pass the failure
    // on without reporting it again.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    const std::string& line = log.Lines()[0].text;
    // Compares only as many characters as the row gives, so a row may stop before details it does
    // not want to fix, such as the parser's wording.
    EXPECT_EQ(line.substr(0, std::strlen(c.expected)), c.expected) << line;
    EXPECT_EQ(RootCount(), 0u) << "the half-built tree is gone";
    EXPECT_TRUE(Recorder::Calls().empty()) << "nothing woke up, so nothing is told it is destroyed";
    // Nothing may turn up late either, so two frames are run to let any postponed call happen
    // before the second look at the Recorders.
    engine.RunFrames(2);
    EXPECT_TRUE(Recorder::Calls().empty());
}

// The file named first is the one that holds the mistake. A bad layer inside inner.json is blamed
// on inner.json, but a misspelt override of inner.json's Marker is blamed on level.json, where the
// override is written. If a nested file cannot be loaded at all, the file that asks for it comes
// first and the cause follows in brackets. The object path runs from the outermost root in either
// case. The value 4294967296 is 2 to the power 32: cut down to 32 bits it would become 0, so it
// must be refused before it is narrowed.
const ErrorCase kCases[] = {
    {"UnknownField", {},
     R"({"name": "Head", "components": [{"type": "DataTest.Marker", "_valeu": 1}]})",
     "prefabs/level.json: Level1/Tube/Head: DataTest.Marker._valeu: unknown field"},
    {"WrongType", {},
     R"({"name": "Head", "components": [{"type": "DataTest.Marker", "_value": "one"}]})",
     "prefabs/level.json: Level1/Tube/Head: DataTest.Marker._value: expected a 32-bit integer, got \"one\""},
    {"UnknownComponentType", {},
     R"({"name": "Head", "components": [{"type": "DataTest.Marker"}, {"type": "TubeHaed"}]})",
     "prefabs/level.json: Level1/Tube/Head: components[1]: unknown component type \"TubeHaed\""},
    {"MissingComponentType", {}, R"({"name": "Head", "components": [{"_value": 1}]})",
     "prefabs/level.json: Level1/Tube/Head: components[0].type: expected a component type name"},
    {"ReferenceToNoId", {},
     R"({"name": "Head", "components": [{"type": "DataTest.AllKinds", "_marker": "#nobody"}]})",
     "prefabs/level.json: Level1/Tube/Head: DataTest.AllKinds._marker: no object or component with id \"nobody\" in this file"},
    {"ReferenceToTheWrongComponent", {},
     R"({"name": "Head", "components": [{"type": "DataTest.AllKinds", "_marker": "#rec"}]})",
     "prefabs/level.json: Level1/Tube/Head: DataTest.AllKinds._marker: \"#rec\" is a DataTest.Recorder, not a datatest::Marker"},
    {"ReferenceToAnObjectWithoutThatComponent", {},
     R"({"name": "Head", "components": [{"type": "DataTest.AllKinds", "_markers": ["#tube"]}]})",
     "prefabs/level.json: Level1/Tube/Head: DataTest.AllKinds._markers[0]: \"#tube\" is a GameObject \"Tube\", not a datatest::Marker"},
    {"ReferenceWithoutHash", {},
     R"({"name": "Head", "components": [{"type": "DataTest.AllKinds", "_target": "tube"}]})",
     "prefabs/level.json: Level1/Tube/Head: DataTest.AllKinds._target: expected \"#id\""},
    {"MissingAsset", {},
     R"({"name": "Head", "components": [{"type": "DataTest.AllKinds", "_palette": "asset:config/gone.json"}]})",
     "prefabs/level.json: Level1/Tube/Head: DataTest.AllKinds._palette: cannot load asset:config/gone.json"},
    {"AssetOfTheWrongType", {},
     R"({"name": "Head", "components": [{"type": "DataTest.AllKinds", "_palette": "asset:prefabs/plain.json"}]})",
     "prefabs/level.json: Level1/Tube/Head: DataTest.AllKinds._palette: asset:prefabs/plain.json is a Prefab, not a datatest::Palette"},
    {"AssetWithoutPrefix", {},
     R"({"name": "Head", "components": [{"type": "DataTest.AllKinds", "_palette": "config/palette.json"}]})",
     "prefabs/level.json: Level1/Tube/Head: DataTest.AllKinds._palette: expected \"asset:path\" or null"},
    {"BadAssetFile", {{"config/bad.json", R"({"type": "DataTest.Palette", "_title": 5})"}},
     R"({"name": "Head", "components": [{"type": "DataTest.AllKinds", "_palette": "asset:config/bad.json"}]})",
     "prefabs/level.json: Level1/Tube/Head: DataTest.AllKinds._palette: cannot load asset:config/bad.json "
     "(config/bad.json: DataTest.Palette._title: expected a string, got 5)"},
    {"SyntaxErrorInNestedPrefab", {{"prefabs/broken.json", "{\"name\": \"Broken\",\n \"layer\": 3,,\n}"}},
     R"({"prefab": "prefabs/broken.json"})",
     "prefabs/level.json: Level1/Tube: prefab: cannot load it (prefabs/broken.json: JSON syntax error: "},
    {"MissingNestedPrefab", {}, R"({"prefab": "prefabs/nowhere.json"})",
     "prefabs/level.json: Level1/Tube: prefab: cannot load it (prefabs/nowhere.json: cannot open"},
    {"ErrorInsideNestedPrefab", {{"prefabs/inner.json", R"({"name": "Inner", "children": [{"name": "Eye", "layer": "six"}]})"}},
     R"({"prefab": "prefabs/inner.json"})",
     "prefabs/inner.json: Level1/Tube/Inner/Eye: layer: expected a 32-bit integer, got \"six\""},
    {"OverrideOfAnUnknownField", {{"prefabs/inner.json", R"({"name": "Inner", "components": [{"type": "DataTest.Marker", "id": "m"}]})"}},
     R"({"prefab": "prefabs/inner.json", "overrides": {"m._vlaue": 1}})",
     "prefabs/level.json: Level1/Tube/Inner: DataTest.Marker._vlaue: unknown field"},
    {"OverrideOfAnUnknownId", {{"prefabs/inner.json", R"({"name": "Inner"})"}},
     R"({"prefab": "prefabs/inner.json", "overrides": {"zz._value": 1}})",
     "prefabs/level.json: Level1/Tube/Inner: overrides[\"zz._value\"]: no object or component with id \"zz\" in prefabs/inner.json"},
    {"OverrideWithoutField", {{"prefabs/inner.json", R"({"name": "Inner"})"}},
     R"({"prefab": "prefabs/inner.json", "overrides": {"zz": 1}})",
     "prefabs/level.json: Level1/Tube/Inner: overrides[\"zz\"]: expected \"<id>.<field>\""},
    {"PrefabInsideItself", {{"prefabs/loop.json", R"({"name": "Loop", "children": [{"prefab": "prefabs/loop.json"}]})"}},
     R"({"prefab": "prefabs/loop.json"})",
     "prefabs/loop.json: Level1/Tube/Loop: prefab: \"prefabs/loop.json\" would contain itself"},
    {"DuplicateId", {}, R"({"name": "Head", "id": "tube"})",
     "prefabs/level.json: Level1/Tube/Head: id: the id \"tube\" is used twice in this file"},
    {"LayerOutOfRange", {}, R"({"name": "Head", "layer": 32})",
     "prefabs/level.json: Level1/Tube/Head: layer: must be 0 to 31, got 32"},
    {"UnknownObjectKey", {}, R"({"name": "Head", "compnents": []})",
     "prefabs/level.json: Level1/Tube/Head: compnents: unknown field"},
    {"ChildrenNotAnArray", {}, R"({"name": "Head", "children": {}})",
     "prefabs/level.json: Level1/Tube/Head: children: expected an array"},
    {"MistypedTransform", {}, R"({"name": "Head", "transform": {"position": [1, 2]}})",
     "prefabs/level.json: Level1/Tube/Head: transform.position: expected an array of 3 numbers, got [1,2]"},
    {"UnknownTransformKey", {}, R"({"name": "Head", "transform": {"rotaton": [0, 0, 0]}})",
     "prefabs/level.json: Level1/Tube/Head: transform.rotaton: unknown field"},
    // Hostile content: numbers, enums, counts, depth and paths beyond what the game can take.
    {"NumberBeyondDouble", {{"prefabs/huge.json", R"({"name": "Huge", "transform": {"position": [1e400, 0, 0]}})"}},
     R"({"prefab": "prefabs/huge.json"})",
     "prefabs/level.json: Level1/Tube: prefab: cannot load it (prefabs/huge.json: JSON error: "},
    {"InfinitePosition", {}, R"({"name": "Head", "transform": {"position": [1e39, 0, 0]}})",
     "prefabs/level.json: Level1/Tube/Head: transform.position: must hold finite numbers within the float range, got [1e+39,0,0]"},
    {"InfiniteAngle", {}, R"({"name": "Head", "transform": {"rotation": [0, -1e300, 0]}})",
     "prefabs/level.json: Level1/Tube/Head: transform.rotation: must hold finite angles"},
    {"InfiniteNumber", {}, R"({"name": "Head", "components": [{"type": "DataTest.AllKinds", "_speed": 3.5e38}]})",
     "prefabs/level.json: Level1/Tube/Head: DataTest.AllKinds._speed: must be a finite number within the float range"},
    {"EnumValueOutOfRange", {}, R"({"name": "Head", "components": [{"type": "DataTest.AllKinds", "_hue": 7}]})",
     "prefabs/level.json: Level1/Tube/Head: DataTest.AllKinds._hue: 7 is not a value of this field (one of Red, Blue, Orange)"},
    {"EnumValueBeyondInt", {}, R"({"name": "Head", "components": [{"type": "DataTest.AllKinds", "_plain": 4294967296}]})",
     "prefabs/level.json: Level1/Tube/Head: DataTest.AllKinds._plain: expected a 32-bit integer, got 4294967296"},
    {"CountAboveItsBound", {}, R"({"name": "Head", "components": [{"type": "DataTest.Counted", "_count": 2000000000}]})",
     "prefabs/level.json: Level1/Tube/Head: DataTest.Counted._count: must be 0 to 100, got 2000000000"},
    {"ListLongerThanAnyContentNeeds",
     {{"prefabs/long.json",
       R"({"name": "Long", "components": [{"type": "DataTest.AllKinds", "_weights": [)" + [] {
           // One entry to start with and 10000 added make 10001, just one more than a list may
           // hold.
           std::string list = "0";
           for (int i = 0; i < 10000; ++i) list += ",0";
           return list;
       }() + "]}]}"}},
     R"({"prefab": "prefabs/long.json"})",
     "prefabs/long.json: Level1/Tube/Long: DataTest.AllKinds._weights: has 10001 entries; a list holds at most 10000"},
    {"NestedTwentyThousandDeep",
     {{"prefabs/deep.json", [] {
           // The brackets are closed as often as they are opened, so the text is valid JSON and
           // only its depth can be refused. Each round opens an object and an array, which makes
           // 40000 levels against a limit of 64. A reader that recursed without a limit could run
           // out of stack here.
           std::string s;
           for (int i = 0; i < 20000; ++i) s += R"({"name": "D", "children": [)";
           for (int i = 0; i < 20000; ++i) s += "]}";
           return s;
       }()}},
     R"({"prefab": "prefabs/deep.json"})",
     "prefabs/level.json: Level1/Tube: prefab: cannot load it (prefabs/deep.json: nested more than 64 levels deep)"},
    {"PrefabsNestedTooDeep",
     [] {
         // Builds n0 to n19, each holding the next as a nested prefab. The level counts as the
         // first of the 16 allowed, so n0 to n14 are the second to the sixteenth, and n14's
         // request for n15 is refused. The expected path therefore has fifteen N objects.
         std::map<std::string, std::string> chain;
         for (int i = 0; i < 20; ++i)
             chain["prefabs/n" + std::to_string(i) + ".json"] =
                 R"({"name": "N", "children": [{"prefab": "prefabs/n)" + std::to_string(i + 1) + R"(.json"}]})";
         // The chain ends in a proper file, so without the limit it would build, and no missing
         // file can be the cause of the error.
         chain["prefabs/n20.json"] = R"({"name": "End"})";
         return chain;
     }(),
     R"({"prefab": "prefabs/n0.json"})", "prefabs/n14.json: Level1/Tube/N/N/N/N/N/N/N/N/N/N/N/N/N/N/N: prefab: prefabs are nested more than 16 deep"},
    {"PrefabOutsideTheContentFolder", {}, R"({"prefab": "../outside.json"})",
     "prefabs/level.json: Level1/Tube: prefab: cannot load it (../outside.json: a path that climbs out with \"..\""},
    {"AbsolutePrefabPath", {}, R"({"prefab": "/dev/zero"})",
     "prefabs/level.json: Level1/Tube: prefab: cannot load it (/dev/zero: an absolute path"},
    {"AbsoluteAssetPath", {}, R"({"name": "Head", "components": [{"type": "DataTest.AllKinds", "_palette": "asset:/etc/passwd"}]})",
     "prefabs/level.json: Level1/Tube/Head: DataTest.AllKinds._palette: cannot load asset:/etc/passwd (/etc/passwd: an absolute path"},
};

// Uses the title as the last part of the test name, as in
// Content/ContentErrorTest.IsReportedAndLeavesNothingBehind/UnknownField, so a single row can be
// run with a filter.
INSTANTIATE_TEST_SUITE_P(Content, ContentErrorTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.title); });

// For tests that write all their own files and take no row from the table.
class ContentFileErrorTest : public testing::ContentFixture {};

// A template whose fields lead back to itself (a tube's segment template that is the tube)
// would instantiate forever; the instantiation that closes the loop is refused and named.
TEST_F(ContentFileErrorTest, ATemplateInstantiatedInsideItselfIsRefused) {
    // The two files refer to each other through asset fields and not as nested prefabs. Such a
    // cycle is allowed when loading, so the loop shows only once the templates are instantiated.
    Write("prefabs/tube.json", R"({"name": "Tube", "components": [{"type": "DataTest.Spawner", "_template": "asset:prefabs/segment.json"}]})");
    Write("prefabs/segment.json", R"({"name": "Segment", "components": [{"type": "DataTest.Spawner", "_template": "asset:prefabs/tube.json"}]})");
    GameObject* tube = Instantiate(LoadPrefab("prefabs/tube.json"));
    // Unlike a nested prefab that contains itself, which makes the whole build fail, only the
    // innermost instantiation is refused here and the outer tube is still returned.
    ASSERT_NE(tube, nullptr) << "everything before the loop is built";
    ASSERT_EQ(log.Lines().size(), 1u);
    // The chain lists the running instantiations from the outermost inwards and ends with the
    // prefab that closes the loop, so its first and last entries are the same.
    EXPECT_EQ(log.Lines()[0].text,
              "prefabs/tube.json: is instantiated while it is being built (prefabs/tube.json -> prefabs/segment.json -> "
              "prefabs/tube.json)");
}

TEST_F(ContentFileErrorTest, InstantiationsNestedTooDeepAreRefused) {
    // Files s0 to s29 each have the next one as their template. With s0 to s15 under way, 16
    // instantiations are open, so s16 is the first to be refused. No prefab occurs twice, which
    // means the check for loops cannot be what stops it.
    for (int i = 0; i < 30; ++i)
        Write("prefabs/s" + std::to_string(i) + ".json",
              R"({"name": "S", "components": [{"type": "DataTest.Spawner", "_template": "asset:prefabs/s)" + std::to_string(i + 1) +
                  R"(.json"}]})");
    Write("prefabs/s30.json", R"({"name": "End"})");
    // The refusal of s16 does not undo the objects around it, so the outermost call still returns
    // its object.
    EXPECT_NE(Instantiate(LoadPrefab("prefabs/s0.json")), nullptr);
    // The sixteen instantiations around the refused one add no lines of their own.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text.rfind("prefabs/s16.json: instantiations are nested more than 16 deep (prefabs/s0.json -> ", 0), 0u)
        << log.Lines()[0].text;
}

TEST_F(ContentFileErrorTest, SyntaxErrorNamesTheFileAndLine) {
    Write("prefabs/broken.json", "{\"name\": \"X\",\n  \"layer\": 3,,\n}");
    // A file that cannot be parsed gives a null prefab and a log line; no exception reaches the
    // caller.
    EXPECT_EQ(LoadPrefab("prefabs/broken.json"), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string& line = log.Lines()[0].text;
    EXPECT_EQ(line.rfind("prefabs/broken.json: JSON syntax error: ", 0), 0u) << line;
    EXPECT_NE(line.find("line 2"), std::string::npos) << line;

    // The syntax error is removed first, so that the search below sees only what Instantiate
    // reports.
    log.Clear();
    // This is what a caller passes on if it does not check a failed load: the result is null
    // again, with an error in the log.
    EXPECT_EQ(Instantiate(std::shared_ptr<Prefab>()), nullptr);
    EXPECT_TRUE(log.Contains("Instantiate: the prefab is missing"));
}

TEST_F(ContentFileErrorTest, AFailedBuildDoesNotDisturbTheParent) {
    // The JSON is sound and only the component type is unknown, so the prefab loads and the
    // failure comes during the build.
    Write("prefabs/bad.json", R"({"name": "Bad", "components": [{"type": "Nope"}]})");
    GameObject* parent = GameObject::Create("Parent");
    // An existing child, to show that clearing away the failed object leaves its neighbours under
    // the same parent alone.
    GameObject::Create("Sibling", parent->transform());
    EXPECT_EQ(Instantiate(LoadPrefab("prefabs/bad.json"), parent->transform()), nullptr);
    // The object path starts at the parent in the scene and not at the prefab's own root, so the
    // message tells where the build was taking place.
    EXPECT_TRUE(log.Contains("Parent/Bad: components[0]: unknown component type \"Nope\""));
    // The children are counted after a frame, so anything put off until then has been done.
    engine.RunFrames(1);
    // Exactly one child may remain: two would mean that the half-built Bad was left behind, none
    // that Sibling was removed with it.
    ASSERT_EQ(parent->transform()->childCount(), 1);
    EXPECT_EQ(parent->transform()->GetChild(0)->gameObject()->name(), "Sibling");
}

}  // namespace
}  // namespace engine
