#pragma once

namespace engine {

// Whether a query reports trigger colliders: as PhysicsWorld::queriesHitTriggers says, never,
// or always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

}  // namespace engine
