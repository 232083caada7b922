#pragma once
// The front of a tube: the only part that reacts to the world. Carries the rigid body, the
// solid and trigger colliders, the eyes point and the hat mount.
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

class Tube;
class TubeHatParent;

class TubeHead : public engine::Component {
public:
    engine::Event<const engine::Collision&> Collided;
    engine::Event<engine::Collider*> Triggered;
    engine::Event<engine::Collider*> ExitedTrigger;

    void Init(Tube* parent);
    void UpdateTransform(const engine::Vector3& position, const engine::Quaternion& rotation);
    // Tints the head renderer's own material instance.
    void UpdateColor(const engine::Color& color);

    Tube* Parent() const;
    engine::Rigidbody* Rigidbody() const { return _rigidbody.Get(); }
    engine::Transform* EyesPoint() const { return _eyesPoint.Get(); }
    TubeHatParent* HatParent() const;
    engine::MeshRenderer* Renderer() const { return _renderer.Get(); }
    engine::Vector3 Position() const;
    engine::Quaternion Rotation() const;

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::Transform> _eyesPoint;
    engine::Ref<TubeHatParent> _hatParent;
    engine::Ref<engine::MeshRenderer> _renderer;
    engine::Ref<Tube> _parent;
};
