#include "game/tube/TubeMovementConstrainer.h"

#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/tube/TubeHead.h"

TUBULA_REGISTER_COMPONENT(TubeMovementConstrainer)

engine::Vector3 TubeMovementConstrainer::GetConstrainedInput(const engine::Vector3& value) const {
    return engine::math::Project(value, transform()->forward());
}

// Which constrainer holds a tube's input is the tube's own business (its head's trigger
// relays); here only the crossing itself is told.
void TubeMovementConstrainer::OnTriggerEnter(engine::Collider* other) {
    if (TubeHead* head = other ? other->gameObject()->GetComponent<TubeHead>() : nullptr) HeadEntered.Raise(head);
}

void TubeMovementConstrainer::OnTriggerExit(engine::Collider* other) {
    if (TubeHead* head = other ? other->gameObject()->GetComponent<TubeHead>() : nullptr) HeadExited.Raise(head);
}
