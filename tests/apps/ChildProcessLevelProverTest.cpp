// The desktop's level prover: this program as a child process, read without waiting.
#include "apps/tubula/desktop/ChildProcessLevelProver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

// Only where the game program is built (the prover's child).
#ifdef TUBULA_PROGRAM
namespace {

using State = LevelProver::State;

std::string Level(const std::string& wallRow) {
    std::string text = "R: up\nr: up\nmap:\n";
    for (int r = 0; r < 22; ++r)
        text += r == 3 ? "......r.......\n" : r == 19 ? "......R.......\n" : r == 10 ? wallRow + "\n" : "..............\n";
    return text;
}

LevelProver::Progress Wait(tubula::ChildProcessLevelProver& prover) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    LevelProver::Progress p = prover.Poll();
    while (p.state == State::Working && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        p = prover.Poll();
    }
    return p;
}

TEST(ChildProcessLevelProver, ProvesRefusesAndFailsWithoutBlocking) {
    tubula::ChildProcessLevelProver prover(TUBULA_PROGRAM, std::string(TUBULA_SOURCE_DIR) + "/content");
    struct Case {
        const char* what;
        std::string text;
        State state;
        const char* says;
    };
    for (const Case& c : {Case{"open", Level("######........"), State::Solved, ""},
                          Case{"walled off", Level("##############"), State::NoWay, ""},
                          Case{"no exit", "R: up\nmap:\n", State::Failed, "line"}}) {
        prover.Start(c.text);
        EXPECT_EQ(prover.Poll().state, State::Working) << c.what << ": the first poll does not wait for the child";
        const LevelProver::Progress p = Wait(prover);
        EXPECT_EQ(p.state, c.state) << c.what << ": " << p.message;
        EXPECT_NE(p.message.find(c.says), std::string::npos) << c.what << ": " << p.message;
    }
    prover.Start(Level("######........"));
    prover.Cancel();
    EXPECT_EQ(prover.Poll().state, State::Idle);
}

}  // namespace
#endif
