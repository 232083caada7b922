#pragma once
// The page's level prover: the page's own program once more in a Web Worker (its download
// is the page's, already cached), so the solver's engine runs beside the game's and the page
// keeps drawing while it works. The worker's report lines (LevelProof) come back as messages
// and are read once a frame. RunProofWorker is that worker's side.
#include "apps/tubula/host/LevelProof.h"
#include "game/share/LevelProver.h"

namespace tubula {

class WorkerLevelProver : public LevelProver {
public:
    void Start(const std::string& levelText) override;
    void StartDaily(const std::string& date) override;
    Progress Poll() override;
    void Cancel() override;

private:
    bool _started = false;
    LevelProofProgress _progress;
};

// True when this program runs as the prover's worker.
bool IsProofWorker();
// The worker's loop: each level text the page sends is proven, the lines posted back.
void RunProofWorker();

}  // namespace tubula
