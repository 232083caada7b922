#pragma once
// Relays the head's contacts and trigger crossings while the tube takes part in the world;
// forced moves switch the relays off so nothing interrupts them.
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

class TubeHead;
class TubeSegment;
namespace engine {
class Collider;
struct Collision;
}

class TubeCollisionEvents : public engine::Component {
public:
    engine::Event<const engine::Collision&> HeadCollided;
    engine::Event<engine::Collider*> HeadTriggered;
    engine::Event<engine::Collider*> HeadExitedTrigger;

    void Init(const std::vector<TubeSegment*>& segments, TubeHead* head);
    // Segments' own contacts are not relayed; kept as the hook the segment creator calls.
    void Bound(TubeSegment* segment);
    void Disable() { _isEnabled = false; }
    void Enable() { _isEnabled = true; }
    bool IsEnabled() const { return _isEnabled; }

    void OnDestroy() override;

private:
    void Unsubscribe();

    bool _isEnabled = true;
    engine::Ref<TubeHead> _head;
    engine::Subscription _collided, _triggered, _exited;
};
