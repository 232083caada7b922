/*
 * Pairs are filled in by Reflect or AddTubeWithExit before Awake copies their tubes and subscribes
 * to each connection. Every connection rechecks all tubes, and both that check and Complete go
 * through _isCompleted, so OnLevelCompleted is raised once per wake.
 */
#include "game/core/Level.h"

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/tube/Tube.h"
#include "game/tube/TubeExit.h"

void Level::SetNumber(int number) {
    if (number >= 1) _number = number;
}

std::vector<Tube*> Level::Tubes() const {
    std::vector<Tube*> tubes;
    for (const auto& t : _tubes)
        if (t) tubes.push_back(t.Get());
    return tubes;
}

void Level::AddTubeWithExit(Tube* tube, TubeExit* exit) { _tubesWithExits.push_back({tube, exit}); }

void Level::Awake() {
    // Listed while the level is created, so everyone sees the tubes at OnLevelLoaded.
    _tubes.clear();
    _connectedSubscriptions.clear();
    for (const auto& pair : _tubesWithExits) {
        _tubes.emplace_back(pair.Tube.Get());
        if (Tube* tube = pair.Tube.Get())
            _connectedSubscriptions.push_back(tube->ConnectedToExit.Add([this](TubeExit*) { CheckCompletion(); }));
    }
    _isCompleted = false;
}

void Level::Start() { OnLevelLoaded.Raise(); }

// True means the tube is listed, though its exit may still be null; a null tube never matches.
bool Level::TryGetExit(const Tube* tube, TubeExit*& exit) const {
    for (const auto& pair : _tubesWithExits) {
        if (tube && pair.Tube.Get() == tube) {
            exit = pair.Exit.Get();
            return true;
        }
    }
    exit = nullptr;
    return false;
}

void Level::CheckCompletion() {
    if (_isCompleted) return;
    for (const auto& t : _tubes)
        if (!t || !t->IsConnectedToExit()) return;
    // Set before raising, so a handler that calls Complete returns at once.
    _isCompleted = true;
    OnLevelCompleted.Raise();
}

void Level::Complete() {
    if (_isCompleted) return;
    _isCompleted = true;
    OnLevelCompleted.Raise();
}

void Level::Reflect(engine::FieldVisitor& v) {
    v.Field("_tubesWithExits", _tubesWithExits);
    v.Field("_number", _number);
}

TUBULA_REGISTER_COMPONENT(Level)
