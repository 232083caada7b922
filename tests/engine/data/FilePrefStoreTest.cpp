// The desktop store on a real temporary folder, with a file system that can fail on demand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/base/Log.h"
#include "engine/data/FilePrefStore.h"
#include "engine/data/NativeFileSystem.h"
#include "tests/engine/data/TempDir.h"

namespace engine {
namespace {

using engine::testing::TempDir;

// The real file system, except that the chosen step fails. A failing write leaves half the
// text in the file it was writing, as a full disk would.
class FaultyFileSystem : public NativeFileSystem {
public:
    enum class Step { None, CreateDirectories, Write, Rename, SyncDirectory };
    Step failAt = Step::None;

    bool CreateDirectories(const std::string& dir, std::string& error) override {
        if (failAt == Step::CreateDirectories) return Fail(error, "permission denied");
        return NativeFileSystem::CreateDirectories(dir, error);
    }
    bool WriteAndSync(const std::string& path, std::string_view contents, std::string& error) override {
        if (failAt == Step::Write) {
            NativeFileSystem::WriteAndSync(path, contents.substr(0, contents.size() / 2), error);
            return Fail(error, "no space left on device");
        }
        return NativeFileSystem::WriteAndSync(path, contents, error);
    }
    bool Rename(const std::string& from, const std::string& to, std::string& error) override {
        if (failAt == Step::Rename) return Fail(error, "rename refused");
        return NativeFileSystem::Rename(from, to, error);
    }
    bool SyncDirectory(const std::string& dir, std::string& error) override {
        if (failAt == Step::SyncDirectory) return Fail(error, "folder sync refused");
        return NativeFileSystem::SyncDirectory(dir, error);
    }

private:
    static bool Fail(std::string& error, const char* why) {
        error = why;
        return false;
    }
};

TEST(FilePrefStore, ValuesSurviveARestart) {
    TempDir dir;
    {
        FilePrefStore first(dir.File("data"));
        first.SetInt("Level", 12);
        first.SetFloat("Volume", 0.75f);
        first.SetString("SkinName", "Zebra");
        ASSERT_TRUE(first.Save());
    }
    FilePrefStore second(dir.File("data"));
    EXPECT_EQ(second.GetInt("Level"), 12);
    EXPECT_EQ(second.GetFloat("Volume"), 0.75f);
    EXPECT_EQ(second.GetString("SkinName"), "Zebra");
    EXPECT_FALSE(second.dirty());
}

TEST(FilePrefStore, UnsavedWritesAreLostAtRestart) {
    TempDir dir;
    {
        FilePrefStore first(dir.str());
        first.SetInt("Level", 2);
        ASSERT_TRUE(first.Save());
        first.SetInt("Level", 3);
        first.SetInt("Coins", 50);
    }
    FilePrefStore second(dir.str());
    EXPECT_EQ(second.GetInt("Level"), 2);
    EXPECT_FALSE(second.HasKey("Coins"));
}

TEST(FilePrefStore, DeletionsSurviveARestart) {
    TempDir dir;
    {
        FilePrefStore s(dir.str());
        s.SetInt("a", 1);
        s.SetInt("b", 2);
        ASSERT_TRUE(s.Save());
        s.DeleteKey("a");
        ASSERT_TRUE(s.Save());
    }
    FilePrefStore again(dir.str());
    EXPECT_FALSE(again.HasKey("a"));
    EXPECT_EQ(again.GetInt("b"), 2);
}

TEST(FilePrefStore, SaveLeavesOnlyTheStoreFile) {
    TempDir dir;
    FilePrefStore s(dir.str());
    s.SetInt("a", 1);
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"prefs.json"});
}

// Whichever step of the flush fails, the file on disk is the previous one, the failure is
// logged, nothing is thrown, and a later Save with a healthy disk writes the new values.
TEST(FilePrefStore, FailedFlushKeepsThePreviousFile) {
    using Step = FaultyFileSystem::Step;
    struct Case {
        Step step;
        const char* why;
    };
    const Case cases[] = {
        {Step::CreateDirectories, "permission denied"},
        {Step::Write, "no space left on device"},
        {Step::Rename, "rename refused"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TempDir dir;
        FaultyFileSystem fs;
        FilePrefStore store(dir.str(), fs);
        store.SetInt("Level", 1);
        ASSERT_TRUE(store.Save());
        const std::string before = dir.Read("prefs.json");

        store.SetInt("Level", 2);
        fs.failAt = c.step;
        LogCapture log;
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(dir.Read("prefs.json"), before);
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"prefs.json"}) << "temporary file left behind";
        EXPECT_TRUE(log.Contains("could not save " + store.path()));
        EXPECT_TRUE(log.Contains(c.why));
        EXPECT_EQ(FilePrefStore(dir.str()).GetInt("Level"), 1);

        EXPECT_EQ(store.GetInt("Level"), 2) << "the value stays in memory";
        fs.failAt = Step::None;
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(FilePrefStore(dir.str()).GetInt("Level"), 2);
    }
}

// The rename already happened, so the new values are in place; only a warning is due.
TEST(FilePrefStore, FailedFolderSyncStillSaves) {
    TempDir dir;
    FaultyFileSystem fs;
    fs.failAt = FaultyFileSystem::Step::SyncDirectory;
    FilePrefStore store(dir.str(), fs);
    store.SetInt("Level", 5);
    LogCapture log;
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(log.Contains("folder sync refused"));
    EXPECT_EQ(FilePrefStore(dir.str()).GetInt("Level"), 5);
}

// A crash in the middle of a flush leaves a torn temporary file beside the good one.
TEST(FilePrefStore, TornTemporaryFileFromACrashIsIgnored) {
    TempDir dir;
    {
        FilePrefStore s(dir.str());
        s.SetInt("Level", 4);
        ASSERT_TRUE(s.Save());
    }
    dir.Write("prefs.json.tmp", "{\"int\": {\"Lev");
    FilePrefStore s(dir.str());
    EXPECT_EQ(s.GetInt("Level"), 4);
    s.SetInt("Level", 5);
    EXPECT_TRUE(s.Save());
    EXPECT_EQ(FilePrefStore(dir.str()).GetInt("Level"), 5);
}

TEST(FilePrefStore, CorruptFileIsReportedAndSetAside) {
    const char* corrupt[] = {"{\"int\": {\"Level\": 3", "\x01\x02garbage", "[]", "{\"int\": {\"Level\": \"3\"}}"};
    for (const char* text : corrupt) {
        SCOPED_TRACE(text);
        TempDir dir;
        dir.Write("prefs.json", text);
        LogCapture log;
        FilePrefStore store(dir.str());

        EXPECT_EQ(store.GetInt("Level", 1), 1) << "play continues from defaults";
        EXPECT_FALSE(store.values().size());
        ASSERT_FALSE(store.setAsidePath().empty());
        EXPECT_EQ(dir.Read(std::filesystem::path(store.setAsidePath()).filename()), text) << "kept unchanged";
        EXPECT_EQ(store.setAsidePath().rfind(store.path() + ".corrupt-", 0), 0u) << store.setAsidePath();
        EXPECT_EQ(log.Count("is corrupt"), 1u);
        EXPECT_TRUE(log.Contains(store.path()));
        EXPECT_TRUE(log.Contains(store.setAsidePath()));

        store.SetInt("Level", 2);
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(dir.Names().size(), 2u) << "the new file and the corrupt copy";
        EXPECT_EQ(FilePrefStore(dir.str()).GetInt("Level"), 2);
    }
}

TEST(FilePrefStore, SecondCorruptionDoesNotOverwriteTheFirstCopy) {
    TempDir dir;
    dir.Write("prefs.json", "first");
    FilePrefStore one(dir.str());
    dir.Write("prefs.json", "second");
    FilePrefStore two(dir.str());
    ASSERT_NE(one.setAsidePath(), two.setAsidePath());
    EXPECT_EQ(dir.Read(std::filesystem::path(one.setAsidePath()).filename()), "first");
    EXPECT_EQ(dir.Read(std::filesystem::path(two.setAsidePath()).filename()), "second");
}

TEST(FilePrefStore, MissingFolderIsCreatedAtFirstSave) {
    TempDir dir;
    const std::string nested = dir.File("a/b/tubula");
    FilePrefStore s(nested);
    EXPECT_FALSE(std::filesystem::exists(nested));
    s.SetString("k", "v");
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(FilePrefStore(nested).GetString("k"), "v");
}

class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(FilePrefStore, DefaultDirectoryFollowsXdgThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/xdg/data", "/home/p", "/xdg/data/tubula"},
        {"/xdg/data/", "/home/p", "/xdg/data/tubula"},
        {"relative/ignored", "/home/p", "/home/p/.local/share/tubula"},
        {nullptr, "/home/p", "/home/p/.local/share/tubula"},
        {"", "/home/p", "/home/p/.local/share/tubula"},
        {nullptr, nullptr, "tubula-data"},
    };
    for (const auto& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(FilePrefStore::DefaultDirectory(), c.expected);
    }
}

}  // namespace
}  // namespace engine
