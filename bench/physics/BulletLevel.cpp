#include "bench/physics/BulletLevel.h"

#include <algorithm>

namespace bench {
namespace {

// These share an int with the layer bits, so layer numbers must stay below 20 or a layer would
// pass for one of these marks.
constexpr int kStaticBit = 1 << 20;
constexpr int kBodyBit = 1 << 21;

btVector3 Bt(const engine::Vector3& v) { return {v.x, v.y, v.z}; }

// Triggers are refused before the ray is tested against their shape, so one in front cannot hide a
// solid piece behind it.
struct NearestRay : btCollisionWorld::ClosestRayResultCallback {
    bool hitTriggers = true;
    NearestRay(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return hitTriggers || !(obj->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
};

// Collects each overlapping object once, although Bullet may report several contact points for the
// same pair.
struct Overlaps : btCollisionWorld::ContactResultCallback {
    std::vector<const btCollisionObject*>* found = nullptr;
    const btCollisionObject* self = nullptr;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet can also report points where the shapes are still slightly apart. A positive
        // distance is such a gap; exactly 0 counts as touching.
        if (cp.getDistance() > 0) return 0;
        // The query object may arrive on either side of the pair, so the other one is picked by
        // comparing with self.
        const btCollisionObject* other = a->getCollisionObject() == self ? b->getCollisionObject() : a->getCollisionObject();
        if (std::find(found->begin(), found->end(), other) == found->end()) found->push_back(other);
        return 0;
    }
};

}  // namespace

BulletLevel::BulletLevel(const LevelLayout& level) {
    world_.setForceUpdateAllAabbs(false);
    for (const Piece& p : level.pieces) {
        std::unique_ptr<btCollisionShape> shape;
        switch (p.kind) {
            case Kind::Box: shape = std::make_unique<btBoxShape>(Bt(p.size * 0.5f)); break;
            case Kind::Sphere: shape = std::make_unique<btSphereShape>(p.size.x); break;
            case Kind::Capsule:
                shape = std::make_unique<btCapsuleShapeZ>(p.size.x, std::max(p.size.y - 2 * p.size.x, 0.0f));
                break;
        }
        auto obj = std::make_unique<btCollisionObject>();
        obj->setCollisionShape(shape.get());
        btTransform t;
        t.setOrigin(Bt(p.position));
        t.setRotation(btQuaternion(p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w));
        obj->setWorldTransform(t);
        int flags = 0;
        if (p.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        flags |= p.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        obj->setCollisionFlags(flags);
        // Bodies stay awake; statics sleep, so no pass updates their boxes.
        obj->setActivationState(p.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        // Layers as groups; statics only pair with bodies, as ours.
        int group = (1 << p.layer) | (p.body ? kBodyBit : kStaticBit);
        int mask = p.body ? -1 : kBodyBit;
        world_.addCollisionObject(obj.get(), group, mask);
        if (p.body) heads_.push_back(obj.get());
        shapes_.push_back(std::move(shape));
        objects_.push_back(std::move(obj));
    }
    query_.setCollisionShape(&queryShape_);
    world_.updateAabbs();
    world_.computeOverlappingPairs();
}

BulletLevel::~BulletLevel() {
    // The world is declared before objects_ and so is destroyed after it. Without this removal it
    // would still list objects that no longer exist.
    for (auto& o : objects_) world_.removeCollisionObject(o.get());
}

bool BulletLevel::Raycast(const engine::Vector3& origin, const engine::Vector3& dir, float maxDistance,
                          int layerMask, bool hitTriggers, float& distance) {
    btVector3 from = Bt(origin), to = Bt(origin + dir * maxDistance);
    NearestRay cb(from, to);
    cb.hitTriggers = hitTriggers;
    // All bits set, kBodyBit included, because statics accept nothing else. The layer mask alone
    // then decides which pieces the ray can meet.
    cb.m_collisionFilterGroup = -1;
    cb.m_collisionFilterMask = layerMask;
    world_.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    // The hit fraction runs from 0 to 1 along the ray: 0.25 of a maxDistance of 8 gives 2. This is
    // a true distance only if dir has unit length. On a miss, distance is left untouched.
    distance = cb.m_closestHitFraction * maxDistance;
    return true;
}

int BulletLevel::OverlapBox(const engine::Vector3& center, const engine::Vector3& half, int layerMask) {
    // query_ keeps pointing at this member, so assigning a new box in place resizes the query
    // without setting the shape again.
    queryShape_ = btBoxShape(Bt(half));
    btTransform t;
    t.setIdentity();
    t.setOrigin(Bt(center));
    query_.setWorldTransform(t);
    found_.clear();
    Overlaps cb;
    cb.found = &found_;
    cb.self = &query_;
    cb.m_collisionFilterGroup = -1;
    cb.m_collisionFilterMask = layerMask;
    world_.contactTest(&query_, cb);
    return static_cast<int>(found_.size());
}

// Changes the position and keeps the rotation. The index is not checked, so it must be below the
// number of bodies in the layout.
void BulletLevel::MoveHead(int head, const engine::Vector3& position) {
    btTransform t = heads_[static_cast<std::size_t>(head)]->getWorldTransform();
    t.setOrigin(Bt(position));
    heads_[static_cast<std::size_t>(head)]->setWorldTransform(t);
}

int BulletLevel::Step() {
    world_.performDiscreteCollisionDetection();
    now_.clear();
    int manifolds = dispatcher_.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
        bool touching = false;
        // A manifold can exist for a pair whose bounds meet while the shapes do not, so at least
        // one point at distance 0 or less is required.
        for (int c = 0; c < m->getNumContacts() && !touching; ++c) touching = m->getContactPoint(c).getDistance() <= 0;
        if (!touching) continue;
        const void* a = m->getBody0();
        const void* b = m->getBody1();
        // Putting the lower address first gives a pair the same key in every pass, whichever way
        // round Bullet stores it.
        now_.emplace_back(std::min(a, b), std::max(a, b));
    }
    std::sort(now_.begin(), now_.end());
    // Pairs that began or ended, as an event layer on top would report them.
    int events = 0;
    // Walks both sorted lists together: a pair only in the old list has ended, one only in the new
    // list has begun, and one in both is no event. Old {A, B} against new {B, C} gives 2. On the
    // first Step the old list is empty, so every touching pair counts as begun.
    std::size_t i = 0, j = 0;
    while (i < touching_.size() || j < now_.size()) {
        if (j == now_.size() || (i < touching_.size() && touching_[i] < now_[j])) {
            ++events;
            ++i;
        } else if (i == touching_.size() || now_[j] < touching_[i]) {
            ++events;
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    // The new pairs become the reference for the next pass, and the old buffer is reused once now_
    // is cleared.
    touching_.swap(now_);
    return events;
}

}  // namespace bench
