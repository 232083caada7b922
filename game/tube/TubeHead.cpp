/*
 * Passes pose and colour down to the head's transform and material, and hands physics callbacks up
 * to listeners as events. The head takes no action of its own on a contact.
 */
#include "game/tube/TubeHead.h"

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/tube/TubeHatParent.h"
#include "game/tube/Tube.h"

void TubeHead::Init(Tube* parent) { _parent.Reset(parent); }

// TubeMovement passes the first segment's exit pose here, which keeps the head on the front of the
// body.
void TubeHead::UpdateTransform(const engine::Vector3& position, const engine::Quaternion& rotation) {
    transform()->SetPositionAndRotation(position, rotation);
}

void TubeHead::UpdateColor(const engine::Color& color) {
    // A head without a renderer keeps its look.
    if (auto* r = _renderer.Get()) r->material()->SetColor(color);
}

Tube* TubeHead::Parent() const { return _parent.Get(); }
TubeHatParent* TubeHead::HatParent() const { return _hatParent.Get(); }
engine::Vector3 TubeHead::Position() const { return transform()->position(); }
engine::Quaternion TubeHead::Rotation() const { return transform()->rotation(); }

void TubeHead::OnCollisionEnter(const engine::Collision& collision) { Collided.Raise(collision); }
void TubeHead::OnTriggerEnter(engine::Collider* other) { Triggered.Raise(other); }
void TubeHead::OnTriggerExit(engine::Collider* other) { ExitedTrigger.Raise(other); }

// _parent is not visited: it is set at run time through Init.
void TubeHead::Reflect(engine::FieldVisitor& v) {
    v.Field("_rigidbody", _rigidbody);
    v.Field("_eyesPoint", _eyesPoint);
    v.Field("_hatParent", _hatParent);
    v.Field("_renderer", _renderer);
}

TUBULA_REGISTER_COMPONENT(TubeHead)
