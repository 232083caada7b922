#pragma once
// The input system for movable obstacles: a press on one takes hold of it, every drag is
// projected onto a plane fixed at the press (through the pressed point, facing the obstacle's
// interaction axis) and fed to it, and the release lets it go. Presses that miss every
// obstacle pass on to the next input system.
#include "engine/base/Ref.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Plane.h"
#include "game/input/ScreenClickableSystem.h"
#include "game/tube/LayersIds.h"

class Interactable;

class Interactor : public ScreenClickableSystem {
public:
    static constexpr float RayLength = 5000.0f;

    bool OnPointerDown(engine::ui::PointerEventData& e) override;
    bool OnDrag(engine::ui::PointerEventData& e) override;
    bool OnPointerUp(engine::ui::PointerEventData& e) override;

    Interactable* Current() const { return _current.Get(); }

    void Reflect(engine::FieldVisitor& v) override;

private:
    bool Project(const engine::Vector2& screenPosition, engine::Vector3& point) const;

    engine::LayerMask _groundLayerMask{1 << Corvanta::Utils::LayersIds::Ground};
    engine::LayerMask _interactableLayerMask{1 << Corvanta::Utils::LayersIds::Interactables};
    engine::Ref<Interactable> _current;
    engine::Plane _currentInteractionPlane;
};
