/*
 * Steers one pair of eyes each frame from the tube selection, which is looked up once on waking,
 * and returns the pupils to rest when the selection or its first segment is missing.
 */
#include "game/feedback/BackgroundEyes.h"

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "game/feedback/Eyes.h"
#include "game/input/TubeSelectionSystem.h"
#include "game/tube/Tube.h"
#include "game/tube/TubeSegment.h"

TUBULA_REGISTER_COMPONENT(BackgroundEyes)

void BackgroundEyes::SetEyes(Eyes* eyes) { _eyes.Reset(eyes); }

void BackgroundEyes::Awake() { _tubeSelection.Reset(engine::FindObjectOfType<TubeSelectionSystem>()); }

void BackgroundEyes::Update() {
    Eyes* eyes = _eyes.Get();
    if (!eyes) return;
    TubeSelectionSystem* selection = _tubeSelection.Get();
    Tube* selected = selection ? selection->Selected() : nullptr;
    TubeSegment* first = selected ? selected->FirstSegment() : nullptr;
    if (!first) {
        eyes->LookForward();
        return;
    }
    eyes->LookAt(first->Position().EnterPosition);
    // LookAt does nothing while the eyes are animated, so clearing the flag here lets them follow
    // from the next frame.
    eyes->StopAnimation();
}

void BackgroundEyes::Reflect(engine::FieldVisitor& v) { v.Field("_eyes", _eyes); }
