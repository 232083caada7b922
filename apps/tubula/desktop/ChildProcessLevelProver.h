#pragma once
// The desktop's level prover: this program once more, as a child process (tubula
// --prove-level FILE --content DIR, or --daily-level DATE for the day's puzzle), so the solver's own engine never meets the game's and
// the window keeps drawing. Its lines (LevelProof) are read without waiting, once a frame.
#include <string>
#include <sys/types.h>

#include "apps/tubula/host/LevelProof.h"
#include "game/share/LevelProver.h"

namespace tubula {

class ChildProcessLevelProver : public LevelProver {
public:
    ChildProcessLevelProver(std::string program, std::string contentDir);
    ~ChildProcessLevelProver() override;

    void Start(const std::string& levelText) override;
    void StartDaily(const std::string& date) override;
    Progress Poll() override;
    void Cancel() override;

private:
    // Runs this program with `mode` and `argument` (then --content DIR).
    void Spawn(const char* mode, const std::string& argument);
    void Drain();
    void Reap();

    std::string _program, _contentDir, _levelFile, _pending;
    pid_t _child = -1;
    int _output = -1;
    LevelProofProgress _progress;
};

}  // namespace tubula
