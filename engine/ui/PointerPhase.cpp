/*
 * Converts pointer phases to their names and back; the reverse lookup compares against
 * PointerPhaseName, so each word is spelled in one place.
 */
#include "engine/ui/PointerPhase.h"

#include <cstring>
#include <initializer_list>

namespace engine::ui {

const char* PointerPhaseName(PointerPhase phase) {
    switch (phase) {
        case PointerPhase::Down: return "down";
        case PointerPhase::Move: return "move";
        case PointerPhase::Up: return "up";
    }
    // Reached by a value outside the enum, such as a cast integer.
    return nullptr;
}

bool PointerPhaseFromName(const char* name, PointerPhase& phase) {
    for (PointerPhase p : {PointerPhase::Down, PointerPhase::Move, PointerPhase::Up}) {
        if (name && std::strcmp(name, PointerPhaseName(p)) == 0) {
            phase = p;
            return true;
        }
    }
    // phase keeps its old value.
    return false;
}

}  // namespace engine::ui
