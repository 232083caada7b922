/*
 * Searches the enclosing level's tubes for the one paired with this exit and copies its colour to
 * the renderer; waking tries first, and Start tries again only if that failed.
 */
#include "game/feedback/ExitTint.h"

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/core/Level.h"
#include "game/tube/Tube.h"

void ExitTint::Awake() { _applied = Apply(); }

void ExitTint::Start() {
    if (!_applied) _applied = Apply();
}

bool ExitTint::Apply() {
    TubeExit* exit = _exit.Get();
    engine::Renderer* renderer = _renderer.Get();
    if (!exit || !renderer) return false;
    const Level* level = exit->GetComponentInParent<Level>();
    if (!level) return false;
    for (Tube* tube : level->Tubes()) {
        TubeExit* paired = nullptr;
        // The level is asked by tube, not by exit, hence the scan; the first match wins.
        if (level->TryGetExit(tube, paired) && paired == exit) {
            renderer->material()->SetColor(tube->Color());
            return true;
        }
    }
    return false;
}

void ExitTint::Reflect(engine::FieldVisitor& v) {
    v.Field("_exit", _exit);
    v.Field("_renderer", _renderer);
}

TUBULA_REGISTER_COMPONENT(ExitTint)
