#include "game/tutorial/MyTrigger.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace Tutorial {

TUBULA_REGISTER_COMPONENT(MyTrigger)

// Contacts reach inactive objects' components too; an inactive trigger raises nothing.
void MyTrigger::OnTriggerEnter(engine::Collider* other) {
    if (gameObject()->activeInHierarchy()) Entered.Raise(other);
}

void MyTrigger::OnTriggerExit(engine::Collider* other) {
    if (gameObject()->activeInHierarchy()) Exited.Raise(other);
}

}  // namespace Tutorial
