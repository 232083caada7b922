// The desktop store on a real temporary folder, with a file system that can fail on demand.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include <nlohmann/json.hpp>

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
    // Tests change this between saves on one store, which keeps using this same object. It must
    // therefore be declared before the store, so that it outlives it.
    Step failAt = Step::None;

    bool CreateDirectories(const std::string& dir, std::string& error) override {
        if (failAt == Step::CreateDirectories) return Fail(error, "permission denied");
        return NativeFileSystem::CreateDirectories(dir, error);
    }
    bool WriteAndSync(const std::string& path, std::string_view contents, std::string& error) override {
        if (failAt == Step::Write) {
            // The real write puts down the first half, so 40 bytes of text leave 20 in the file.
            // Its result is ignored and its error text replaced, because the step reports failure
            // either way.
            NativeFileSystem::WriteAndSync(path, contents.substr(0, contents.size() / 2), error);
            return Fail(error, "no space left on device");
        }
        return NativeFileSystem::WriteAndSync(path, contents, error);
    }
    bool Rename(const std::string& from, const std::string& to, std::string& error) override {
        // Refuses before touching either path, so the finished temporary file and the old save
        // both remain for the store to deal with.
        if (failAt == Step::Rename) return Fail(error, "rename refused");
        return NativeFileSystem::Rename(from, to, error);
    }
    bool SyncDirectory(const std::string& dir, std::string& error) override {
        if (failAt == Step::SyncDirectory) return Fail(error, "folder sync refused");
        return NativeFileSystem::SyncDirectory(dir, error);
    }

private:
    // Sets the message and returns false, so an override can report a failure in one return
    // statement.
    static bool Fail(std::string& error, const char* why) {
        error = why;
        return false;
    }
};

TEST(FilePrefStore, ValuesSurviveARestart) {
    TempDir dir;
    {
        // The inner scope ends the first store before the second opens, so the values can only
        // come from the file.
        FilePrefStore first(dir.File("data"));
        first.SetInt("Level", 12);
        first.SetFloat("Volume", 0.75f);
        first.SetString("SkinName", "Zebra");
        ASSERT_TRUE(first.Save());
    }
    FilePrefStore second(dir.File("data"));
    EXPECT_EQ(second.GetInt("Level"), 12);
    // 0.75 has an exact binary form, so an exact comparison holds after the trip through text.
    EXPECT_EQ(second.GetFloat("Volume"), 0.75f);
    EXPECT_EQ(second.GetString("SkinName"), "Zebra");
    // Filling the store from the file does not count as a change that needs saving.
    EXPECT_FALSE(second.dirty());
}

TEST(FilePrefStore, UnsavedWritesAreLostAtRestart) {
    TempDir dir;
    {
        FilePrefStore first(dir.str());
        first.SetInt("Level", 2);
        ASSERT_TRUE(first.Save());
        // These two writes are followed by no Save, and the destructor does not flush them, so the
        // file still holds Level 2 and no Coins.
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
        // The file still contains "a" when the second save starts; that save must drop the key and
        // not carry it over from the old contents.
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
    // These are the steps up to and including the rename, where a failure must leave the old file
    // in place. The folder sync comes after the rename and has a different outcome, tested
    // separately.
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
        // A healthy first save provides the bytes that the failed one must leave untouched.
        const std::string before = dir.Read("prefs.json");

        store.SetInt("Level", 2);
        fs.failAt = c.step;
        LogCapture log;
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(dir.Read("prefs.json"), before);
        // In the write case a half-written temporary file exists at the failure, and in the rename
        // case a complete one; the store has to remove both.
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"prefs.json"}) << "temporary file left behind";
        EXPECT_TRUE(log.Contains("could not save " + store.path()));
        EXPECT_TRUE(log.Contains(c.why));
        // A separate store with the default file system reads what is really on disk, while the
        // first store still holds 2 in memory.
        EXPECT_EQ(FilePrefStore(dir.str()).GetInt("Level"), 1);

        EXPECT_EQ(store.GetInt("Level"), 2) << "the value stays in memory";
        // No value is set again before the retry, so the failed save must have left the change
        // pending.
        fs.failAt = Step::None;
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(FilePrefStore(dir.str()).GetInt("Level"), 2);
    }
}

// The rename already happened, so the new values are in place; only a warning is due.
TEST(FilePrefStore, FailedFolderSyncStillSaves) {
    TempDir dir;
    FaultyFileSystem fs;
    // Set before the store is built, so even its first save meets the fault.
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
    // The text stops inside a key, so it could not be parsed if it were taken for the save. The
    // store must load Level 4 from the main file and still be able to save with this leftover
    // beside it.
    dir.Write("prefs.json.tmp", "{\"int\": {\"Lev");
    FilePrefStore s(dir.str());
    EXPECT_EQ(s.GetInt("Level"), 4);
    s.SetInt("Level", 5);
    EXPECT_TRUE(s.Save());
    EXPECT_EQ(FilePrefStore(dir.str()).GetInt("Level"), 5);
}

TEST(FilePrefStore, CorruptFileIsReportedAndSetAside) {
    // The first two are not valid JSON: one is cut off and one is plain bytes. The last two parse,
    // but have the wrong shape: an array at the top level, and an "int" section that is an array.
    const char* corrupt[] = {"{\"int\": {\"Level\": 3", "\x01\x02garbage", "[]", "{\"int\": [3]}"};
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
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // copy's path begins with the store's path and ".corrupt-".
        EXPECT_EQ(store.setAsidePath().rfind(store.path() + ".corrupt-", 0), 0u) << store.setAsidePath();
        EXPECT_EQ(log.Count("is corrupt"), 1u);
        EXPECT_TRUE(log.Contains(store.path()));
        EXPECT_TRUE(log.Contains(store.setAsidePath()));

        store.SetInt("Level", 2);
        EXPECT_TRUE(store.Save());
        // The corrupt file was moved out of the way at load, so the save creates a new one and the
        // folder holds two names.
        EXPECT_EQ(dir.Names().size(), 2u) << "the new file and the corrupt copy";
        EXPECT_EQ(FilePrefStore(dir.str()).GetInt("Level"), 2);
    }
}

TEST(FilePrefStore, SecondCorruptionDoesNotOverwriteTheFirstCopy) {
    TempDir dir;
    dir.Write("prefs.json", "first");
    FilePrefStore one(dir.str());
    // The first store has already moved its bad file aside, so this creates a new prefs.json. The
    // second store must then pick a different name for its copy, even though both corruptions
    // happen within moments.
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
    // Building a store creates nothing on disk; the whole nested path appears with the first Save.
    EXPECT_FALSE(std::filesystem::exists(nested));
    s.SetString("k", "v");
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(FilePrefStore(nested).GetString("k"), "v");
}

// What each kind of bad save file found at start leads to. "Loads" reads what it can and
// keeps the rest; "SetAside" is for text that is not a save at all; "KeptUnread" is a file
// that exists but cannot be read, which this run must never write over.
TEST(FilePrefStore, EveryBadSaveFileHasItsOutcome) {
    enum class Outcome { Loads, SetAside, KeptUnread };
    struct Case {
        const char* name;
        // A function rather than a text, because some cases need a folder, a pipe or nothing at
        // all in place of the file.
        std::function<void(const TempDir&)> make;
        Outcome outcome;
        int level;               // GetInt("Level", 1) after the start
        const char* logged;      // a fragment of the error or warning line
    };
    // The text is captured by value, so the returned function stays valid after this call has
    // ended.
    auto file = [](std::string text) { return [text](const TempDir& d) { d.Write("prefs.json", text); }; };
    // Some rows turn on one detail. 1e400 is beyond the largest double, about 1.8e308, so the
    // parser rejects the whole text although its syntax is fine. The oversized file is valid JSON
    // padded with spaces, so only its length keeps it from being read.
    const Case cases[] = {
        {"missing", [](const TempDir&) {}, Outcome::Loads, 1, nullptr},
        {"good", file(R"({"version": 1, "int": {"Level": 9}})"), Outcome::Loads, 9, nullptr},
        {"a key of the wrong type", file(R"({"int": {"Level": 9, "Coins": "many"}})"), Outcome::Loads, 9,
         "key \"Coins\" in \"int\""},
        {"the level of the wrong type", file(R"({"int": {"Level": "9", "Coins": 5}})"), Outcome::Loads, 1,
         "key \"Level\" in \"int\""},
        {"a section a newer version adds", file(R"({"version": 2, "int": {"Level": 4}, "quests": {"q": 1}})"),
         Outcome::Loads, 4, "unknown member \"quests\""},
        {"no version", file(R"({"int": {"Level": 6}})"), Outcome::Loads, 6, nullptr},
        {"not JSON", file("\x01\x02garbage"), Outcome::SetAside, 1, "is corrupt (not valid JSON)"},
        {"cut short", file(R"({"int": {"Level": 3)"), Outcome::SetAside, 1, "is corrupt (not valid JSON)"},
        {"a number beyond double", file(R"({"int": {"Level": 3}, "float": {"x": 1e400}})"), Outcome::SetAside, 1,
         "is corrupt (not valid JSON)"},
        {"an array", file("[1, 2]"), Outcome::SetAside, 1, "top level is not an object"},
        {"a value section that is no object", file(R"({"int": 5})"), Outcome::SetAside, 1, "section \"int\" is not an object"},
        {"nested very deep", file("{\"x\": " + std::string(20000, '[') + std::string(20000, ']') + "}"), Outcome::SetAside, 1,
         "nested more than"},
        {"a folder in its place", [](const TempDir& d) { std::filesystem::create_directory(d.File("prefs.json")); },
         Outcome::KeptUnread, 1, "cannot read"},
        {"a pipe in its place", [](const TempDir& d) { ASSERT_EQ(::mkfifo(d.File("prefs.json").c_str(), 0600), 0); },
         Outcome::KeptUnread, 1, "is not a regular file"},
        {"bigger than any save", file(R"({"int": {"Level": 9}})" + std::string(FilePrefStore::kMaxFileBytes, ' ')),
         Outcome::KeptUnread, 1, "allowed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.make(dir);
        const auto before = dir.Names();
        // Only a regular file is read here: a folder has no text, and opening a pipe with no
        // writer would block the test. An empty text makes the content checks below skip
        // themselves.
        const std::string text = std::filesystem::is_regular_file(dir.File("prefs.json")) ? dir.Read("prefs.json") : "";
        LogCapture log;
        FilePrefStore store(dir.str());
        EXPECT_EQ(store.GetInt("Level", 1), c.level);
        // A null fragment means that the case expects no particular line; it does not check that
        // the log is empty.
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << (log.Lines().empty() ? "" : log.Lines().back().text);
        }
        // Outcomes are checked in both directions: read-only if and only if the file was kept
        // unread, and a set-aside path if and only if it was set aside.
        EXPECT_EQ(store.readOnly(), c.outcome == Outcome::KeptUnread);
        EXPECT_EQ(store.setAsidePath().empty(), c.outcome != Outcome::SetAside);
        EXPECT_EQ(store.notice().serial > 0, c.outcome == Outcome::KeptUnread) << "only an unreadable file is news to the player";

        // One change and one save follow in each case, because the outcomes differ most in what a
        // later save may do to the file.
        store.SetInt("Coins", 40);
        const bool saved = store.Save();
        switch (c.outcome) {
            case Outcome::Loads: {
                ASSERT_TRUE(saved);
                FilePrefStore again(dir.str());
                EXPECT_EQ(again.GetInt("Coins"), 40);
                // Reads the same level after the rewrite: for "Level": "9" the integer is still
                // unreadable, so the default of 1 comes back again.
                EXPECT_EQ(again.GetInt("Level", 1), c.level);
                // Whatever this version could not read is still in the file, unchanged.
                if (!text.empty()) {
                    // Compares the parsed values, since the rewritten file may order or space its
                    // members differently.
                    auto old = nlohmann::json::parse(text);
                    auto now = nlohmann::json::parse(dir.Read("prefs.json"));
                    for (const auto& [section, member] : old.items()) {
                        // The version is a plain number without members to walk through, and it
                        // may rise, so it gets its own check below.
                        if (section == "version") continue;
                        for (const auto& [key, value] : member.items())
                            if (key != "Coins") {
                                EXPECT_EQ(now[section][key], value) << section << "." << key;
                            }
                    }
                    // A file from a newer version must not be marked as older: version 2 stays at
                    // least 2, while a file without a version counts as 1.
                    EXPECT_GE(now["version"].get<int>(), old.value("version", 1));
                }
                break;
            }
            case Outcome::SetAside:
                ASSERT_TRUE(saved);
                EXPECT_EQ(dir.Read(std::filesystem::path(store.setAsidePath()).filename()), text) << "the copy is unchanged";
                EXPECT_EQ(FilePrefStore(dir.str()).GetInt("Coins"), 40);
                break;
            case Outcome::KeptUnread:
                EXPECT_FALSE(saved);
                // The names are compared with those from before the store opened, which also
                // covers folders and pipes, whose contents are not read.
                EXPECT_EQ(dir.Names(), before) << "nothing is written beside or over it";
                if (!text.empty()) {
                    EXPECT_EQ(dir.Read("prefs.json"), text);
                }
                // The notice was given at start, so the refused save must not raise the serial to
                // 2.
                EXPECT_EQ(store.notice().serial, 1) << "told once, not at every save";
                EXPECT_EQ(store.notice().text, PrefStore::kUnreadableNotice);
                EXPECT_EQ(store.GetInt("Coins"), 40) << "play goes on in memory";
                break;
        }
    }
}

// Two copies of the game on one folder: each write has a temporary file of its own and
// waits for the other's, so no save fails and the file is always whole.
TEST(FilePrefStore, TwoCopiesSavingAtOnceNeverFailAndNeverTearTheFile) {
    TempDir dir;
    std::atomic<int> failures{0};
    auto copy = [&](const char* key) {
        // Each thread opens a store of its own, so the two meet only through the folder and not
        // through shared memory.
        FilePrefStore store(dir.str());
        for (int i = 1; i <= 150; ++i) {
            store.SetInt(key, i);
            if (!store.Save()) ++failures;
        }
    };
    // Created before the threads start and destroyed after both have joined, so it covers the
    // whole run.
    LogCapture log;
    std::thread a(copy, "a"), b(copy, "b");
    a.join();
    b.join();
    EXPECT_EQ(failures.load(), 0);
    FilePrefStore after(dir.str());
    EXPECT_TRUE(after.setAsidePath().empty());
    // The last save of the run is one copy's final one and holds 150 under that copy's key. The
    // other key may hold an older number, so only one of the two is required.
    EXPECT_TRUE(after.GetInt("a") == 150 || after.GetInt("b") == 150);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"prefs.json"}) << "no temporary file is left behind";
}

// Two copies loaded the same save; the one that got further must not be undone by the
// other's later save, while a copy alone may still set its level back (developer panel).
TEST(FilePrefStore, ACopyThatSavesLaterKeepsTheFurtherProgressOfTheOther) {
    TempDir dir;
    using Kind = PrefMergeRules::Kind;
    const PrefMergeRules rules({{"Level", Kind::Progress}, {"CurrentLevelNumber", Kind::Progress}});
    {
        FilePrefStore start(dir.str());
        start.SetInt("Level", 3);
        start.SetInt("CurrentLevelNumber", 2);
        ASSERT_TRUE(start.Save());
    }
    FilePrefStore ahead(dir.str()), behind(dir.str());
    ahead.SetMergeRules(rules);
    behind.SetMergeRules(rules);

    ahead.SetInt("Level", 6);
    ahead.SetInt("CurrentLevelNumber", 5);
    ASSERT_TRUE(ahead.Save());
    behind.SetInt("Coins", 70);  // its own progress elsewhere still counts
    ASSERT_TRUE(behind.Save());

    FilePrefStore after(dir.str());
    EXPECT_EQ(after.GetInt("Level"), 6);
    EXPECT_EQ(after.GetInt("CurrentLevelNumber"), 5);
    EXPECT_EQ(after.GetInt("Coins"), 70);
    EXPECT_EQ(behind.GetInt("Level"), 6) << "the later copy plays on from the further level";

    behind.SetInt("Level", 2);
    behind.SetInt("CurrentLevelNumber", 1);
    ASSERT_TRUE(behind.Save());
    EXPECT_EQ(FilePrefStore(dir.str()).GetInt("Level"), 2) << "nobody else saved since: its own value stands";
}

// A save just under the read bound that grows past it would be refused by every later start:
// it is not written, the last good file stays, the player is told once and play goes on.
TEST(FilePrefStore, ASaveThatWouldExceedTheReadBoundKeepsTheLastGoodFile) {
    TempDir dir;
    {
        FilePrefStore start(dir.str());
        start.SetString("pad", std::string(FilePrefStore::kMaxFileBytes - 4096, 'x'));
        start.SetInt("Level", 7);
        ASSERT_TRUE(start.Save());
    }
    const std::string good = dir.Read(FilePrefStore::kFileName);
    ASSERT_LE(good.size(), FilePrefStore::kMaxFileBytes);

    FilePrefStore store(dir.str());
    ASSERT_FALSE(store.readOnly()) << "the file just under the bound loads";
    LogCapture log;
    store.SetString("more", std::string(8192, 'y'));
    store.SetInt("Level", 8);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.notice().serial, 1);
    EXPECT_EQ(store.notice().text, PrefStore::kTooBigNotice);
    EXPECT_TRUE(log.Contains("the last good save is kept"));
    EXPECT_EQ(dir.Read(FilePrefStore::kFileName), good) << "the last good file is kept as it was";
    EXPECT_EQ(store.GetInt("Level"), 8) << "the game goes on with what it has";
    store.SetInt("Level", 9);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.notice().serial, 1) << "said once";
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"prefs.json"}) << "no temporary file was written";

    store.DeleteKey("more");
    EXPECT_TRUE(store.Save()) << "once it fits again it saves";
    FilePrefStore after(dir.str());
    EXPECT_FALSE(after.readOnly());
    EXPECT_EQ(after.GetInt("Level"), 9);
}

TEST(FilePrefStore, AFailedSaveTellsThePlayerOnceUntilASaveWorksAgain) {
    TempDir dir;
    FaultyFileSystem fs;
    FilePrefStore store(dir.str(), fs);
    LogCapture log;
    fs.failAt = FaultyFileSystem::Step::Write;
    store.SetInt("Level", 2);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.notice().serial, 1);
    EXPECT_EQ(store.notice().text, PrefStore::kSaveFailedNotice);
    // A second failure in a row leaves the serial at 1; only a working save in between lets the
    // next failure raise it to 2.
    store.SetInt("Level", 3);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.notice().serial, 1) << "a disk that stays full is not news at every level";

    fs.failAt = FaultyFileSystem::Step::None;
    EXPECT_TRUE(store.Save());
    // Fails at a different step than before, which shows that the notice depends on the save's
    // result and not on where it broke.
    fs.failAt = FaultyFileSystem::Step::Rename;
    store.SetInt("Level", 4);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.notice().serial, 2);
}

// Changes one environment variable for the length of a scope, then puts back what was there. A
// null value removes the variable, which differs from setting it to an empty string.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string before the change, because the pointer from getenv may become
        // invalid once the variable is set or removed.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // An empty optional means that the variable did not exist, so it is removed again instead of
    // being left empty.
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive the object; the string literals used here
    // do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(FilePrefStore, DefaultDirectoryFollowsXdgThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // A trailing slash does not double the separator. A relative, empty or unset XDG path gives
    // way to the home folder, and with neither variable the result is a path relative to the
    // working directory.
    const Case cases[] = {
        {"/xdg/data", "/home/p", "/xdg/data/tubula"},
        {"/xdg/data/", "/home/p", "/xdg/data/tubula"},
        {"relative/ignored", "/home/p", "/home/p/.local/share/tubula"},
        {nullptr, "/home/p", "/home/p/.local/share/tubula"},
        {"", "/home/p", "/home/p/.local/share/tubula"},
        {nullptr, nullptr, "tubula-data"},
    };
    for (const auto& c : cases) {
        // Both guards last for one pass of the loop, so the next case starts from the real
        // environment.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(FilePrefStore::DefaultDirectory(), c.expected);
    }
}

}  // namespace
}  // namespace engine
