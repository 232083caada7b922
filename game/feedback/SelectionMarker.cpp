/*
 * Reads the current selection afresh in each LateUpdate, shows or hides the halo object to match
 * and, while it shows, places, scales and tints it. No selection state is kept here, so a new
 * selection or a connection to the exit takes effect at the next LateUpdate without any events.
 */
#include "game/feedback/SelectionMarker.h"

#include <cmath>

#include "engine/base/FieldVisitor.h"
#include "engine/render/Material.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/input/TubeSelectionSystem.h"
#include "game/tube/Tube.h"
#include "game/tube/TubeHead.h"
#include "game/tube/World.h"

TUBULA_REGISTER_COMPONENT(SelectionMarker)

void SelectionMarker::Reflect(engine::FieldVisitor& v) {
    v.Field("_tubeSelection", _tubeSelection);
    v.Field("_halo", _halo);
    v.Field("_pulseSeconds", _pulseSeconds);
    v.Field("_pulseScale", _pulseScale);
    v.Field("_opacity", _opacity);
    v.Field("_depthBehind", _depthBehind);
}

void SelectionMarker::SetUp(TubeSelectionSystem* selection, engine::Renderer* halo) {
    _tubeSelection.Reset(selection);
    _halo.Reset(halo);
}

bool SelectionMarker::IsShown() const {
    const engine::Renderer* halo = _halo.Get();
    return halo && halo->gameObject()->activeSelf();
}

void SelectionMarker::LateUpdate() {
    engine::Renderer* halo = _halo.Get();
    if (!halo) return;
    TubeSelectionSystem* selection = _tubeSelection.Get();
    Tube* tube = selection ? selection->Selected() : nullptr;
    TubeHead* head = tube ? tube->Head() : nullptr;
    const bool show = head && !tube->IsConnectedToExit();
    if (halo->gameObject()->activeSelf() != show) halo->gameObject()->SetActive(show);
    if (!show) return;
    // After the head has moved this frame, so the halo never lags behind it.
    engine::Transform* t = halo->transform();
    t->SetPosition(head->Position() + World::Forward() * _depthBehind);
    // A pulse time of zero or less holds the phase at 0, which leaves the scale at 1 instead of
    // dividing by zero.
    const float phase = _pulseSeconds > 0 ? engine::Time::time() / _pulseSeconds : 0.0f;
    // Runs smoothly from 0 to 1 and back once per breath: with the default 1.4 seconds and 0.12,
    // the scale is 1 at 0 s, 1.12 at 0.7 s and 1 again at 1.4 s.
    const float breath = 0.5f - 0.5f * std::cos(phase * 6.2831853f);
    t->SetLocalScale(engine::Vector3(1.0f + _pulseScale * breath));
    const engine::Color colour = tube->Color();
    halo->material()->SetColor(engine::Color(colour.r, colour.g, colour.b, _opacity));
}
