#pragma once
// Proves a drawn level solvable before its link is given out. The planner lives with the
// tools; the app installs one of these (the page runs it in a worker of its own, so the game
// keeps drawing; the desktop in a child process), and the editor polls it once a frame.
#include <memory>
#include <string>

class LevelProver {
public:
    enum class State { Idle, Working, Solved, NoWay, Failed };
    struct Progress {
        State state = State::Idle;
        float fraction = 0;   // of the search, while working
        std::string message;  // why it failed, when it did
        std::string code;     // the level code made, for a daily puzzle once solved
    };

    virtual ~LevelProver() = default;
    // Starts proving the level in `levelText` (the text form), dropping any proof under way.
    virtual void Start(const std::string& levelText) = 0;
    // Starts making the daily puzzle of `date` (YYYY-MM-DD): the generator seeded with the
    // date, its first candidate proven solvable; Solved carries its code.
    virtual void StartDaily(const std::string& date) = 0;
    virtual Progress Poll() = 0;
    virtual void Cancel() = 0;

    static void Install(std::unique_ptr<LevelProver> prover);
    // The installed prover; null when the app installed none (then nothing can be proven).
    static LevelProver* Installed();
};
