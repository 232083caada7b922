#include "game/share/LevelProver.h"

#include "engine/base/StaticState.h"

namespace {

std::unique_ptr<LevelProver>& Slot() {
    static std::unique_ptr<LevelProver> prover;
    return prover;
}

}  // namespace

namespace {
const engine::StaticStateReset kReset("LevelProver", [] { Slot().reset(); });
}

void LevelProver::Install(std::unique_ptr<LevelProver> prover) { Slot() = std::move(prover); }
LevelProver* LevelProver::Installed() { return Slot().get(); }
