#pragma once
// The level in a Bullet btCollisionWorld with a btDbvtBroadphase: layers as filter groups,
// triggers flagged CF_NO_CONTACT_RESPONSE, heads as kinematic objects. Set up as a Bullet
// user would for a level of static geometry: the statics are CF_STATIC_OBJECT, asleep
// (ISLAND_SLEEPING) and in a static filter group that pairs with bodies only, and the world
// does not force every bounding box up to date each pass (setForceUpdateAllAabbs(false)),
// so a pass refreshes only the active (moving) objects' boxes.
#include <memory>
#include <utility>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "bench/physics/LevelLayout.h"

namespace bench {

class BulletLevel {
public:
    explicit BulletLevel(const LevelLayout& level);
    ~BulletLevel();

    bool Raycast(const engine::Vector3& origin, const engine::Vector3& dir, float maxDistance, int layerMask,
                 bool hitTriggers, float& distance);
    int OverlapBox(const engine::Vector3& center, const engine::Vector3& half, int layerMask);
    void MoveHead(int head, const engine::Vector3& position);
    // One detection pass; returns enter + exit events found by comparing with the last pass.
    int Step();

private:
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_{&dispatcher_, &broadphase_, &config_};
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    std::vector<btCollisionObject*> heads_;
    btBoxShape queryShape_{btVector3(1, 1, 1)};
    btCollisionObject query_;
    std::vector<std::pair<const void*, const void*>> touching_, now_;
    std::vector<const btCollisionObject*> found_;
};

}  // namespace bench
