#include "engine/audio/SoundLibrary.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/data/AssetDatabase.h"

namespace engine {
namespace {

class SoundLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder carries the running test's name, so the tests in this fixture do not see one
        // another's files.
        folder_ = std::filesystem::temp_directory_path() /
                  ("tubula-sounds-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the library looks for it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder_ / (name + ".json")) << text; }

    std::filesystem::path folder_;
};

TEST_F(SoundLibraryTest, LoadsOnceAndSharesTheClip) {
    Write("blip", R"({"duration":0.1,"layers":[{"type":"tone","frequency":600}]})");
    SoundLibrary library(folder_);
    AudioClipPtr first = library.Get("blip");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "blip");
    // With the file gone, a second read could not succeed, so the same pointer must come from
    // memory.
    std::filesystem::remove(folder_ / "blip.json");
    EXPECT_EQ(library.Get("blip"), first);
}

TEST_F(SoundLibraryTest, BadOrMissingSoundsLogOnceAndGiveNoClip) {
    Write("typo", R"({"duration":0.1,"layers":[{"type":"tone","frequncy":600}]})");
    SoundLibrary library(folder_);
    LogCapture log;
    EXPECT_EQ(library.Get("typo"), nullptr);
    EXPECT_EQ(library.Get("typo"), nullptr);
    EXPECT_EQ(library.Get("absent"), nullptr);
    // Three requests but two lines: the repeated one stays quiet. It is an ASSERT because the next
    // line indexes into the list.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(log.Contains("typo.json: layers[0].frequncy: unknown field"));
    EXPECT_TRUE(log.Contains("absent.json: cannot open"));
}

// Sound names come from content: from the content folder they are content paths and stay in it.
TEST_F(SoundLibraryTest, ANameThatLeadsOutOfTheContentFolderIsRefused) {
    const auto content = folder_ / "content";
    std::filesystem::create_directories(content / "sounds");
    std::ofstream(folder_ / "outside.json") << R"({"duration":0.1,"layers":[{"type":"tone","frequency":600}]})";
    std::filesystem::create_symlink(folder_ / "outside.json", content / "sounds" / "linked.json");
    AssetDatabase::Reset(content.string());
    SoundLibrary library;
    LogCapture log;
    EXPECT_EQ(library.Get("../../outside"), nullptr);
    EXPECT_TRUE(log.Contains("climbs out"));
    EXPECT_EQ(library.Get("linked"), nullptr);
    EXPECT_TRUE(log.Contains("leads out of the content folder"));
    AssetDatabase::Reset();
}

}  // namespace
}  // namespace engine
