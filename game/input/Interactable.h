#pragma once
// Base of the obstacles a player can move with a finger: the rigid body that is moved, the
// layers it may not move into, and the axis of its motion. The Interactor feeds it the
// pointer projected onto the interaction plane from the press to the release.
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "game/input/Axes.h"
#include "game/tube/LayersIds.h"

class Interactable : public engine::Component {
public:
    // A finger took hold of the obstacle (its first projected point arrived).
    engine::Event<Interactable*> Grabbed;
    // The finger let go.
    engine::Event<Interactable*> Released;

    // Normal of the plane the pointer is projected onto while the obstacle is held.
    virtual engine::Vector3 InteractionAxisVector() const;
    virtual engine::Vector3 LocalAxisVector() const;
    virtual void OnFirstClick(const engine::Vector3& point);
    virtual void OnDragged(const engine::Vector3& point);
    virtual void OnReleased();
    // The world axis when UseWorldAxis, the obstacle's own otherwise.
    engine::Vector3 AxisVector() const;

    // Called by the Interactor; raise the events around the virtual steps.
    void FirstClick(const engine::Vector3& point);
    void Release();

    engine::Rigidbody* Body() const { return Rigidbody.Get(); }
    // Set-up for code-built obstacles (tests), before Awake.
    void SetUp(engine::Rigidbody* body, engine::LayerMask obstacles, Axes axis, bool useWorldAxis);

    void Reflect(engine::FieldVisitor& v) override;

protected:
    // True when `collider` belongs to this obstacle (its own body never stops it).
    bool IsOwn(const engine::Collider* collider) const;

    engine::Ref<engine::Rigidbody> Rigidbody;
    engine::LayerMask ObstaclesLayerMask{1 << Corvanta::Utils::LayersIds::Obstacles};
    Axes Axis = Axes::X;
    bool UseWorldAxis = true;
};
