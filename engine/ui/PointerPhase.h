#pragma once
// The phases of one pointer gesture, as every host (window, page, headless script, replay)
// reports them and the event system delivers them.
namespace engine::ui {

enum class PointerPhase { Down, Move, Up };

// "down", "move", "up": for logs and recorded pointer streams; null for a bad value.
const char* PointerPhaseName(PointerPhase phase);
// The phase a name stands for; false when it names none.
bool PointerPhaseFromName(const char* name, PointerPhase& phase);

}  // namespace engine::ui
