#include "game/share/LevelProver.h"

namespace {

std::unique_ptr<LevelProver>& Slot() {
    static std::unique_ptr<LevelProver> prover;
    return prover;
}

}  // namespace

void LevelProver::Install(std::unique_ptr<LevelProver> prover) { Slot() = std::move(prover); }
LevelProver* LevelProver::Installed() { return Slot().get(); }
