#pragma once
// A trigger volume placed in a tutorial level: raises Entered / Exited with the collider that
// came in or went out, so a script can tell a tube head from a block.
#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider;
}

namespace Tutorial {

class MyTrigger : public engine::Component {
public:
    engine::Event<engine::Collider*> Entered;
    engine::Event<engine::Collider*> Exited;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};

}  // namespace Tutorial
