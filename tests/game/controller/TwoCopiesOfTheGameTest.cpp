// Two copies of the game on one save folder, as two real processes: each wins levels (coins
// in, the level up) and buys roulette goods (coins out, the good owned) in its own order, and
// they save over each other all the time. Nothing either copy confirmed may be lost: every
// confirmed purchase is still owned, the coins are the start plus both copies' earnings minus
// both copies' spendings, and the level is the further copy's.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "engine/data/FilePrefStore.h"
#include "engine/data/PlayerPrefs.h"
#include "game/core/Statistics.h"
#include "game/economy/MoneyHandler.h"
#include "game/shop/ShopItemsStateHandler.h"
#include "tests/engine/data/TempDir.h"

namespace {

constexpr int kStartCoins = 30;
constexpr int kPrice = 10;
constexpr int kActions = 40;

struct Report {
    int earned = 0, spent = 0, wins = 0, purchases = 0, level = 0, failedSaves = 0;
    int owned[kActions] = {};  // purchase i of this copy was confirmed (1)
};

std::string GoodName(int copy, int i) { return "Good" + std::to_string(copy) + "-" + std::to_string(i); }

// One copy of the game: its own process, its own store on the shared folder.
[[noreturn]] void Play(const std::string& dir, int copy, unsigned seed, int reportFd) {
    engine::ResetStaticState();  // nothing cached from the tests before (the wallet)
    engine::SetLogSink([](engine::LogLevel, std::string_view) {});
    engine::PlayerPrefs::UsePlatformStore(dir);
    std::mt19937 random(seed);
    Report r;
    for (int i = 0; i < kActions; ++i) {
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 1500));
        if (random() % 2 == 0) {
            const int coins = 1 + static_cast<int>(random() % 8);
            MoneyHandler::AddMoney(coins);
            MoneyHandler::SaveMoneyData();
            Statistics::SetPlayerLevel(Statistics::PlayerLevel() + 1);  // flushed: no engine runs
            if (engine::PlayerPrefs::Store().dirty()) {
                ++r.failedSaves;
                continue;
            }
            r.earned += coins;
            ++r.wins;
            r.level = Statistics::PlayerLevel();
        } else if (MoneyHandler::TrySubtractMoney(kPrice)) {
            MoneyHandler::SaveMoneyData();
            ShopItemsStateHandler::SetPurchaseStatus(GoodName(copy, i), true);
            // Durable at once: with no frame loop the flush happens in the write itself.
            if (engine::PlayerPrefs::Store().dirty()) {
                ++r.failedSaves;
                continue;
            }
            r.spent += kPrice;
            ++r.purchases;
            r.owned[i] = 1;
        }
    }
    const bool sent = ::write(reportFd, &r, sizeof r) == sizeof r;
    _exit(sent ? 0 : 5);
}

TEST(TwoCopiesOfTheGame, InterleavedWinsAndPurchasesOfTwoProcessesAreAllKept) {
    constexpr int kTrials = 8;
    int wins = 0, confirmed = 0, kept = 0, coinTrialsRight = 0, failedSaves = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        engine::testing::TempDir dir;
        {
            engine::FilePrefStore start(dir.str());
            start.SetInt("DataValue MoneyDataKey", kStartCoins);
            start.SetInt("Level", 1);
            ASSERT_TRUE(start.Save());
        }
        int fds[2][2];
        pid_t pids[2];
        for (int copy = 0; copy < 2; ++copy) {
            ASSERT_EQ(::pipe(fds[copy]), 0);
            pids[copy] = ::fork();
            ASSERT_GE(pids[copy], 0);
            if (pids[copy] == 0) {
                ::close(fds[copy][0]);
                Play(dir.str(), copy, 1000u * static_cast<unsigned>(trial) + static_cast<unsigned>(copy), fds[copy][1]);
            }
            ::close(fds[copy][1]);
        }
        Report reports[2];
        for (int copy = 0; copy < 2; ++copy) {
            ASSERT_EQ(::read(fds[copy][0], &reports[copy], sizeof(Report)), static_cast<ssize_t>(sizeof(Report)));
            ::close(fds[copy][0]);
            int status = 0;
            ::waitpid(pids[copy], &status, 0);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "copy " << copy << " did not finish";
        }

        engine::LogCapture quiet;
        engine::FilePrefStore after(dir.str());
        int expectedCoins = kStartCoins, furthest = 1;
        for (int copy = 0; copy < 2; ++copy) {
            const Report& r = reports[copy];
            expectedCoins += r.earned - r.spent;
            furthest = std::max(furthest, r.level);
            wins += r.wins;
            failedSaves += r.failedSaves;
            for (int i = 0; i < kActions; ++i) {
                if (!r.owned[i]) continue;
                ++confirmed;
                if (after.GetInt("DataValue " + GoodName(copy, i)) == 1)
                    ++kept;
                else
                    ADD_FAILURE() << "trial " << trial << ": copy " << copy << " lost the good it bought in action " << i;
            }
        }
        EXPECT_EQ(after.GetInt("DataValue MoneyDataKey"), expectedCoins) << "trial " << trial;
        if (after.GetInt("DataValue MoneyDataKey") == expectedCoins) ++coinTrialsRight;
        EXPECT_GE(after.GetInt("Level"), furthest) << "trial " << trial << ": the further copy's level is kept";
    }
    std::printf("[ two copies ] %d trials of 2 processes: %d wins, %d purchases confirmed, %d kept; "
                "coins right in %d of %d trials; %d failed saves\n",
                kTrials, wins, confirmed, kept, coinTrialsRight, kTrials, failedSaves);
    EXPECT_EQ(failedSaves, 0);
    EXPECT_GT(confirmed, kTrials) << "too few purchases to mean much";
}

}  // namespace
