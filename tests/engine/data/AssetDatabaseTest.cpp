// Configuration assets and prefabs by path: loaded once, shared, typed, and reported when bad.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "engine/data/AssetRegistry.h"
#include "engine/data/Prefab.h"
#include "tests/engine/data/ContentFixture.h"

namespace engine {
namespace {

using datatest::OtherAsset;
using datatest::Palette;

class AssetDatabaseTest : public testing::ContentFixture {};

TEST_F(AssetDatabaseTest, ConfigurationAssetIsLoadedOnceAndShared) {
    // The two colours use the two accepted spellings, an array of four numbers and a hex string.
    // The hex string has no alpha part and reads as alpha 1.
    Write("config/warm.json", R"({"type": "DataTest.Palette", "_title": "warm",
        "_colors": [[1, 0, 0, 1], "#00ff00"], "_preview": "asset:prefabs/p.json"})");
    Write("prefabs/p.json", R"({"name": "Preview"})");
    auto& db = AssetDatabase::Current();
    auto a = db.Load<Palette>("config/warm.json");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->_title, "warm");
    EXPECT_EQ(a->_colors, (std::vector<Color>{{1, 0, 0, 1}, {0, 1, 0, 1}}));
    EXPECT_EQ(a->typeName(), "DataTest.Palette");
    EXPECT_EQ(a->assetPath(), "config/warm.json");
    // Counts how often the asset was filled from its file. It is checked again after the repeated
    // loads below, where a second read would show as 2.
    EXPECT_EQ(a->afterReadCalls, 1);
    ASSERT_NE(a->_preview, nullptr);
    EXPECT_EQ(a->_preview->name(), "Preview");

    EXPECT_EQ(db.Load<Palette>("config/warm.json"), a);
    // The path is reduced to config/warm.json before the lookup; keyed by its raw spelling, the
    // same file would be loaded twice.
    EXPECT_EQ(db.Load<Palette>("./config/../config/warm.json"), a) << "one asset per file, however it is spelled";
    EXPECT_EQ(db.Load<Palette>("config/warm"), a) << "the extension may be left out";
    EXPECT_EQ(db.Load<Asset>("config/warm.json"), a);
    EXPECT_EQ(a->afterReadCalls, 1);
    // Two assets are held: the palette and the prefab its _preview field pulled in.
    EXPECT_EQ(db.loadedCount(), 2u);
}

TEST_F(AssetDatabaseTest, AssetsMayReferToEachOtherInACycle) {
    Write("config/a.json", R"({"type": "DataTest.Palette", "_title": "a", "_fallback": "asset:config/b.json"})");
    Write("config/b.json", R"({"type": "DataTest.Palette", "_title": "b", "_fallback": "asset:config/a.json"})");
    // Reading a.json needs b.json, which needs a.json again while that one is still being read.
    // The inner request must get the same object that is under construction, or the two files
    // would load each other without end.
    auto a = AssetDatabase::Current().Load<Palette>("config/a.json");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->_fallback, nullptr);
    EXPECT_EQ(a->_fallback->_title, "b");
    EXPECT_EQ(a->_fallback->_fallback, a);
    a->_fallback->_fallback.reset();  // break the cycle so the test does not leak
}

TEST_F(AssetDatabaseTest, BadAssetsAreReportedAndNotKept) {
    struct Case {
        const char* path;
        const char* text;  // null: no file
        // Only the start of the line is given, since some messages go on with details such as the
        // parser's own words.
        const char* message;
    };
    const Case cases[] = {
        {"config/none.json", nullptr, "config/none.json: cannot open "},
        {"config/syntax.json", "{\"type\": ", "config/syntax.json: JSON syntax error: "},
        {"config/array.json", "[1]", "config/array.json: expected an object (a prefab, or a configuration asset with a \"type\")"},
        {"config/unknown.json", R"({"type": "Nope"})", "config/unknown.json: type: unknown asset type \"Nope\""},
        {"config/typeint.json", R"({"type": 3})", "config/typeint.json: type: expected a type name, got 3"},
        {"config/field.json", R"({"type": "DataTest.Palette", "_titel": "x"})", "config/field.json: DataTest.Palette._titel: unknown field"},
        {"config/ref.json", R"({"type": "DataTest.Palette", "_fallback": "asset:config/gone.json"})",
         "config/ref.json: DataTest.Palette._fallback: cannot load asset:config/gone.json (config/gone.json: cannot open "},
        {"config/other.json", R"({"type": "DataTest.OtherAsset"})", "config/other.json: is a DataTest.OtherAsset, not a datatest::Palette"},
        {"textures/skin.png", "", "textures/skin.png: no loader for \".png\" files"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        if (c.text) Write(c.path, c.text);
        // Cleared for each row, so that the count of one below belongs to this load alone.
        log.Clear();
        EXPECT_EQ(AssetDatabase::Current().Load<Palette>(c.path), nullptr);
        ASSERT_EQ(log.Lines().size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this is a test for a
        // prefix.
        EXPECT_EQ(log.Lines()[0].text.rfind(c.message, 0), 0u) << log.Lines()[0].text;
        // other.json is valid and loads as an OtherAsset; only the request for a Palette fails.
        // The type is compared after loading, so the asset stays for callers who ask for the right
        // type.
        EXPECT_EQ(AssetDatabase::Current().IsLoaded(c.path), std::string(c.path) == "config/other.json")
            << "only a good asset asked for as the wrong type stays loaded";
    }
}

TEST_F(AssetDatabaseTest, OtherLayersLoadTheirFilesByExtension) {
    struct Blob : Asset {
        std::string text;
    };
    int reads = 0;
    // The loader holds a reference to the local counter, so it must not outlive this test; the
    // last line of the test takes it out of the registry, which is not tied to the fixture.
    AssetRegistry::RegisterFileLoader(".blob", [&](const std::string& full, const std::string&) {
        ++reads;
        auto b = std::make_shared<Blob>();
        b->text = full;
        return b;
    });
    Write("data/x.blob", "");
    auto first = AssetDatabase::Current().Load<Asset>("data/x.blob");
    auto second = AssetDatabase::Current().Load<Asset>("data/x.blob");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(reads, 1);
    // The loader above sets only the text, so the path is filled in by the loading code around it.
    EXPECT_EQ(first->assetPath(), "data/x.blob");
    AssetRegistry::RegisterFileLoader(".blob", nullptr);
}

TEST_F(AssetDatabaseTest, ChangingTheContentRootForgetsLoadedAssets) {
    Write("prefabs/p.json", R"({"name": "P"})");
    auto& db = AssetDatabase::Current();
    ASSERT_NE(db.Load<Prefab>("prefabs/p.json"), nullptr);
    // The new root is an empty folder, so the second load can succeed only if the old asset was
    // wrongly kept.
    testing::TempDir other;
    db.SetContentRoot(other.str());
    EXPECT_FALSE(db.IsLoaded("prefabs/p.json"));
    EXPECT_EQ(db.Load<Prefab>("prefabs/p.json"), nullptr);
}

// Content paths come from files and from the command line: none may reach outside the
// content folder, and no file is read past a size any content needs.
TEST_F(AssetDatabaseTest, EveryPathStaysInsideTheContentFolderAndEveryReadIsBounded) {
    Write("inside.json", R"({"name": "Inside"})");
    Write("big.json", "{\"name\": \"Big\"}" + std::string(AssetDatabase::kMaxFileBytes, ' '));
    const std::filesystem::path root(content.str());
    std::filesystem::create_symlink("/dev/zero", root / "zero.json");
    ::mkfifo((root / "pipe.json").c_str(), 0600);
    // Links that lead out of the folder, to a file and to a folder, and one that stays inside.
    testing::TempDir outside;
    outside.Write("secret.json", R"({"name": "Secret"})");
    std::filesystem::create_symlink(outside.File("secret.json"), root / "linked.json");
    std::filesystem::create_symlink(outside.str(), root / "elsewhere");
    std::filesystem::create_symlink("inside.json", root / "alias.json");
    struct Case {
        const char* path;
        const char* problem;
    };
    const Case cases[] = {
        {"/etc/passwd", "an absolute path"},
        {"/dev/zero", "an absolute path"},
        {"../outside.json", "climbs out"},
        {"prefabs/../../outside.json", "climbs out"},
        {"", "an empty content path"},
        {"prefabs/", "names a folder"},
        {"zero.json", "leads out of the content folder"},
        {"pipe.json", "is not a regular file"},
        {"linked.json", "leads out of the content folder"},
        {"elsewhere/secret.json", "leads out of the content folder"},
        {"big.json", "allowed"},
    };
    auto& db = AssetDatabase::Current();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            db.LoadOrThrow(c.path);
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            EXPECT_NE(e.problem().find(c.problem), std::string::npos) << e.what();
        }
        EXPECT_FALSE(db.IsLoaded(c.path));
    }
    EXPECT_NE(db.Load<Prefab>("prefabs/../inside.json"), nullptr) << "a path that stays inside is fine";
    EXPECT_NE(db.Load<Prefab>("alias.json"), nullptr) << "so is a link that stays inside";
}

}  // namespace
}  // namespace engine
