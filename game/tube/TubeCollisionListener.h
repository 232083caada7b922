#pragma once
// Classifies every contact of the head: its own exit draws the tube in; an obstacle or the
// body of a tube (not the five segments nearest this head) stops it and pushes it back.
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"
#include "game/tube/LayersIds.h"

#include <vector>

class Tube;
class TubeSegment;
namespace engine {
struct Collision;
}

class TubeCollisionListener : public engine::Component {
public:
    static constexpr int ExemptSegments = 5;
    static constexpr int WaypointsDroppedOnHit = 5;

    engine::Event<const engine::Collision&> CollidedWithObstacle;

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& v) override;

    // Subscribes to the tube's head relays (done when created; again for a different tube).
    void Bind(Tube* tube);

    void OnHeadCollided(const engine::Collision& contact);

    // True when a contact of the head with `other` would stop the tube or draw it into its
    // exit (for a body, as if the head had just moved forward).
    bool StopsHead(const engine::GameObject* other) const;
    // The objects the head's solid collider touches now that StopsHead holds for.
    std::vector<const engine::GameObject*> HeadStoppers() const;

private:
    bool IsFarFromHead(const TubeSegment* touched) const;
    void ObstacleReaction(const engine::Collision& contact);

    engine::Ref<Tube> _tube;
    engine::LayerMask _obstaclesLayerMask{1 << Corvanta::Utils::LayersIds::Obstacles};
    engine::Ref<Component> _boundTo;  // the TubeCollisionEvents subscribed to
    engine::Subscription _connection;
};
