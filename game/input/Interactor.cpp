/*
 * Turns pointer events into calls on one held obstacle. OnPointerDown casts a ray, stores the
 * obstacle and fixes a plane; OnDrag projects the pointer onto that plane; OnPointerUp releases
 * and forgets the obstacle. _current and the plane carry the grip from one event to the next.
 */
#include "game/input/Interactor.h"

#include "engine/base/FieldVisitor.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/input/Interactable.h"

TUBULA_REGISTER_COMPONENT(Interactor)

void Interactor::Reflect(engine::FieldVisitor& v) {
    v.Field("_groundLayerMask", _groundLayerMask.value);
    v.Field("_interactableLayerMask", _interactableLayerMask.value);
}

// Returns false without a main camera or when the ray misses the plane, and then leaves `point`
// unchanged.
bool Interactor::Project(const engine::Vector2& screenPosition, engine::Vector3& point) const {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(screenPosition, 0));
    float enter = 0;
    if (!_currentInteractionPlane.Raycast(ray, enter)) return false;
    point = ray.GetPoint(enter);
    return true;
}

bool Interactor::OnPointerDown(engine::ui::PointerEventData& e) {
    // One obstacle at a time: a second press during a hold is not taken.
    if (_current) return false;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(e.position, 0));
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit, RayLength, _interactableLayerMask.value)) return false;
    engine::Transform* hitTransform = hit.transform();
    Interactable* interactable = hitTransform ? hitTransform->gameObject()->GetComponent<Interactable>() : nullptr;
    if (!interactable) return false;
    _current.Reset(interactable);
    // Must be set before Project, which reads it. Passing through the hit point, it puts the first
    // projected point where the finger touched.
    _currentInteractionPlane = engine::Plane(interactable->InteractionAxisVector(), hit.point);
    engine::Vector3 point;
    // Held without a first click: the drags that follow find no plane either.
    if (!Project(e.position, point)) return false;
    interactable->FirstClick(point);
    return true;
}

bool Interactor::OnDrag(engine::ui::PointerEventData& e) {
    Interactable* current = _current.Get();
    engine::Vector3 point;
    if (!current || !Project(e.position, point)) return false;
    current->OnDragged(point);
    return true;
}

// Release comes before the reset, so listeners to Released still see the obstacle in Current().
// The result is false even when something was released.
bool Interactor::OnPointerUp(engine::ui::PointerEventData&) {
    if (Interactable* current = _current.Get()) {
        current->Release();
        _current.Reset();
    }
    return false;
}
