#pragma once
// Process-wide facade state (the preference store, the asset database, the shared random,
// the advertising, analytics and wallet facades, ...) lives for the life of the process.
// Each such facade registers one reset function here, at static-initialisation time:
//     static const engine::StaticStateReset reset("MoneyHandler", &MoneyHandler::ResetState);
// ResetStaticState() is the one documented reset point: tests call it before each case, so
// no test depends on another's leftovers. The game itself never calls it.
#include <string>
#include <vector>

namespace engine {

using StaticResetFunction = void (*)();

// Registers a reset function for the life of the program.
class StaticStateReset {
public:
    StaticStateReset(const char* name, StaticResetFunction reset);
};

// Runs every registered reset, in registration order.
void ResetStaticState();
// The names registered so far (for diagnostics and tests).
std::vector<std::string> StaticStateNames();

}  // namespace engine
