// The save file under SIGKILL: a driver process saves in a loop and is killed at random
// moments, a few hundred times. After every kill the file must load as a save and hold the
// last state the driver saw saved, or the one it was saving; never a torn or mixed file. The
// driver plays a session that buys: every third save is a purchase (coins out, a good owned),
// the others are wins (coins in), so a purchase is never found half made.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "engine/base/Log.h"
#include "engine/data/FilePrefStore.h"
#include "tests/engine/data/TempDir.h"

namespace engine {
namespace {

using engine::testing::TempDir;

// A state is a counter and a payload that depends on it, so a file mixed from two states
// shows at once. The payload makes each file a few kilobytes, so kills land inside writes.
std::string PayloadOf(int n) {
    std::string s;
    for (int i = 0; i < 200; ++i) s += std::to_string(n * 7 + i) + ";";
    return s;
}

// State n: n/3 purchases of 2 coins each (goods Good1 ... Good<n/3>), the other saves wins of 3.
constexpr int kPrice = 2, kWin = 3;
int Purchases(int n) { return n / 3; }
int CoinsAt(int n) { return kWin * (n - Purchases(n)) - kPrice * Purchases(n); }
std::string Good(int k) { return "DataValue Good" + std::to_string(k); }

PrefMergeRules SessionRules() {
    using Kind = PrefMergeRules::Kind;
    return PrefMergeRules({{"DataValue MoneyDataKey", Kind::Count}, {"DataValue *", Kind::Flag}});
}

[[noreturn]] void Drive(const std::string& dir, int ackFd) {
    SetLogSink([](LogLevel, std::string_view) {});
    FilePrefStore store(dir);
    store.SetMergeRules(SessionRules());
    int n = store.GetInt("n");
    for (;;) {
        ++n;
        store.SetInt("n", n);
        store.SetString("payload", PayloadOf(n));
        store.SetFloat("half", static_cast<float>(n) / 2.0f);
        store.SetInt("DataValue MoneyDataKey", CoinsAt(n));
        if (n % 3 == 0) store.SetInt(Good(Purchases(n)), 1);
        if (!store.Save()) _exit(3);
        if (::write(ackFd, &n, sizeof n) != sizeof n) _exit(4);
    }
}

TEST(FilePrefStoreDurability, SaveFileSurvivesHundredsOfKillsMidSave) {
    constexpr int kKills = 300;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
    TempDir dir;
    std::mt19937 random(20261223u);
    std::uniform_int_distribution<int> delayUs(0, 3000);

    int lastSeen = 0, kills = 0, acknowledged = 0, inFlightKept = 0, driverFailures = 0;
    for (; kills < kKills && std::chrono::steady_clock::now() < deadline; ++kills) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            Drive(dir.str(), fds[1]);
        }
        ::close(fds[1]);
        // Once the driver is saving (its first save is through), kill it at a random moment
        // of the saves that follow, so kills land inside writes and renames, not in start-up.
        int lastAck = lastSeen, n = 0;
        if (::read(fds[0], &n, sizeof n) == sizeof n) {
            lastAck = n;
            ++acknowledged;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) ++driverFailures;

        while (::read(fds[0], &n, sizeof n) == sizeof n) {
            lastAck = n;
            ++acknowledged;
        }
        ::close(fds[0]);

        LogCapture quiet;
        FilePrefStore after(dir.str());
        ASSERT_TRUE(after.setAsidePath().empty()) << "kill " << kills << " left a file that is not a save";
        ASSERT_FALSE(after.readOnly()) << "kill " << kills;
        const int v = after.GetInt("n");
        ASSERT_TRUE(v == lastAck || v == lastAck + 1)
            << "kill " << kills << ": the file holds " << v << ", the driver had saved " << lastAck;
        ASSERT_EQ(after.GetString("payload"), v == 0 ? "" : PayloadOf(v)) << "a file mixed from two states";
        ASSERT_EQ(after.GetFloat("half"), static_cast<float>(v) / 2.0f);
        ASSERT_EQ(after.GetInt("DataValue MoneyDataKey"), CoinsAt(v)) << "kill " << kills << ": coins of another state";
        if (Purchases(v) > 0) {
            ASSERT_EQ(after.GetInt(Good(Purchases(v))), 1) << "kill " << kills << ": a paid good is missing";
        }
        ASSERT_FALSE(after.HasKey(Good(Purchases(v) + 1))) << "kill " << kills << ": a good that was never paid for";
        if (v == lastAck + 1) ++inFlightKept;
        lastSeen = v;
    }
    std::printf("[ kill test ] %d SIGKILLs, %d saves acknowledged, %d kills after a rename but before its ack, "
                "final state %d (%d purchases, %d coins), 0 torn files, 0 half-made purchases\n",
                kills, acknowledged, inFlightKept, lastSeen, Purchases(lastSeen), CoinsAt(lastSeen));
    EXPECT_EQ(driverFailures, 0) << "the driver stopped on its own (a failed save)";
    FilePrefStore last(dir.str());
    last.SetInt("n", lastSeen + 1);
    ASSERT_TRUE(last.Save());
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"prefs.json"}) << "temporary files of killed writers are cleared";
    EXPECT_GE(kills, 100) << "too few kills within the time limit to mean much";
    EXPECT_GT(acknowledged, 0);
}

}  // namespace
}  // namespace engine
