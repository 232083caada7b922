#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/base/Log.h"
#include "engine/scene/Guarded.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Layer 5 gives 32. A layer outside 0 to 31 gives 0, because shifting by a negative count or by 32
// or more is undefined.
std::uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
constexpr std::uint32_t kEveryLayer = ~0u;

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A usable query ray: finite origin and a non-zero direction.
bool ValidRay(const Ray& ray) { return Finite(ray.origin) && Finite(ray.direction) && ray.direction != Vector3(0.0f); }


// Every live component of the object, taken before any callback can change the list.
void CollectComponents(GameObject* go, std::vector<Ref<Component>>& out) {
    // Appends without clearing `out`, which lets Deliver gather a collider's object and its body's
    // object into one list.
    if (!IsAlive(go)) return;
    for (const auto& c : go->components()) {
        if (c->IsAlive()) out.emplace_back(c.get());
    }
}

}  // namespace

PhysicsWorld::~PhysicsWorld() {
    // Components outliving the world (engine teardown) must not call back into it.
    for (auto h : live_) {
        if (slots_[h].collider) slots_[h].collider->world_ = nullptr;
    }
    // Rigidbody tests this pointer before unregistering, in both OnDisable and its destructor, so
    // null turns those calls into no-ops.
    for (Rigidbody* b : bodies_) b->world_ = nullptr;
}

// ---- registration --------------------------------------------------------------------------

CollisionScene::Entry PhysicsWorld::EntryFor(const Slot& slot) const {
    CollisionScene::Entry e;
    e.layer = slot.layer;
    e.trigger = slot.trigger;
    // A collider without a body gets the kNoBody marker instead of an instance id.
    e.body = slot.body ? slot.body->GetInstanceID() : CollisionScene::kNoBody;
    e.order = static_cast<std::uint64_t>(slot.collider->GetInstanceID());
    return e;
}

// Does nothing for a collider that already belongs to a world. The scene picks the handle and
// slots_ is indexed by it, while live_ and the four liveX_ arrays run in parallel by slot index,
// so an entry must be added to or removed from all five together.
void PhysicsWorld::Register(Collider* collider) {
    if (collider->world_) return;
    Slot slot;
    slot.collider = collider;
    slot.transform = collider->transform();
    slot.gameObject = collider->gameObject();
    slot.layer = slot.gameObject->layer();
    slot.trigger = collider->isTrigger();
    slot.body = collider->attachedRigidbody();
    slot.bodyEpoch = bodyEpoch_;
    CollisionScene::Handle h = scene_.Add(collider->ComputeWorldShape(), EntryFor(slot));
    // Handles may run past the end: handle 4 with three slots grows the vector to five.
    if (static_cast<std::size_t>(h) >= slots_.size()) slots_.resize(static_cast<std::size_t>(h) + 1);
    slots_[static_cast<std::size_t>(h)] = slot;
    // Taken before the push_back below, when live_.size() is still the position the handle is
    // about to occupy.
    slots_[static_cast<std::size_t>(h)].index = live_.size();
    live_.push_back(h);
    liveTransforms_.push_back(slot.transform);
    liveObjects_.push_back(slot.gameObject);
    liveVersions_.push_back(slot.transform->version());
    liveLayers_.push_back(slot.layer);
    fresh_.push_back(h);
    collider->world_ = this;
    collider->handle_ = h;
}

// Undoes Register and ignores a collider that is not in this world. The slot is reset and the
// handle is purged from dirty_ and fresh_, so a later sync cannot follow it to a null collider.
void PhysicsWorld::Unregister(Collider* collider) {
    if (collider->world_ != this) return;
    CollisionScene::Handle h = collider->handle_;
    scene_.Remove(h);
    std::size_t index = slots_[static_cast<std::size_t>(h)].index;
    slots_[static_cast<std::size_t>(h)] = Slot{};
    auto at = [&](auto& v) { return v.begin() + static_cast<std::ptrdiff_t>(index); };
    live_.erase(at(live_));
    liveTransforms_.erase(at(liveTransforms_));
    liveObjects_.erase(at(liveObjects_));
    liveVersions_.erase(at(liveVersions_));
    liveLayers_.erase(at(liveLayers_));
    // Erasing keeps registration order but shifts what follows: removing index 1 of four moves
    // entries 2 and 3 to 1 and 2, and their slots must be told.
    for (std::size_t i = index; i < live_.size(); ++i) slots_[static_cast<std::size_t>(live_[i])].index = i;
    dirty_.erase(std::remove(dirty_.begin(), dirty_.end(), h), dirty_.end());
    fresh_.erase(std::remove(fresh_.begin(), fresh_.end(), h), fresh_.end());
    collider->world_ = nullptr;
    collider->handle_ = -1;
    // Its pairs end without exit callbacks.
    std::int64_t id = collider->GetInstanceID();
    active_.erase(std::remove_if(active_.begin(), active_.end(),
                                 [&](const ActivePair& p) { return p.idA == id || p.idB == id; }),
                  active_.end());
}

// Only queues the collider; its shape is recomputed by the next sync whose mask covers its layer.
// The flag keeps repeated changes from queueing it again, and dirtyLayers_ lets RefreshDirty skip
// the list when no queued layer is wanted.
void PhysicsWorld::MarkDirty(Collider* collider) {
    if (collider->world_ != this) return;
    Slot& s = slots_[static_cast<std::size_t>(collider->handle_)];
    if (!s.dirty) dirty_.push_back(collider->handle_);
    s.dirty = true;
    dirtyLayers_ |= LayerBit(s.layer) | LayerBit(liveLayers_[s.index]);
}

void PhysicsWorld::Register(Rigidbody* body) {
    if (body->world_) return;
    bodies_.push_back(body);
    body->world_ = this;
    // Makes each slot's bodyEpoch out of date, so the next SyncAll looks up every collider's body
    // again.
    ++bodyEpoch_;
}

void PhysicsWorld::Unregister(Rigidbody* body) {
    if (body->world_ != this) return;
    // The find must succeed, as erasing end() is undefined; the world_ test above ensures it,
    // because Register sets world_ together with the push.
    bodies_.erase(std::find(bodies_.begin(), bodies_.end(), body));
    body->world_ = nullptr;
    ++bodyEpoch_;
}

// ---- sync ---------------------------------------------------------------------------------

void PhysicsWorld::Refresh(std::size_t index) {
    // Recomputes the shape every time but rewrites the scene entry only when the trigger flag or
    // layer differs. s.layer is the layer the scene was last given, and liveLayers_[index] is the
    // newer reading, so callers must store a changed layer there before calling.
    CollisionScene::Handle h = live_[index];
    Slot& s = slots_[static_cast<std::size_t>(h)];
    scene_.SetShape(h, s.collider->ComputeWorldShape());
    s.dirty = false;
    if (s.trigger != s.collider->isTrigger() || s.layer != liveLayers_[index]) {
        s.trigger = s.collider->isTrigger();
        s.layer = liveLayers_[index];
        scene_.SetEntry(h, EntryFor(s));
    }
}

void PhysicsWorld::SyncShapes(std::uint32_t layerMask) {
    if (autoSyncTransforms) {
        ScanTransforms(layerMask);
    } else {
        for (CollisionScene::Handle h : fresh_) {  // registered since the last scan
            const Slot& s = slots_[static_cast<std::size_t>(h)];
            std::size_t i = s.index;
            // fresh_ is not cleared here, so with auto-sync off a new collider keeps following its
            // transform at each query until a scan empties the list.
            if (liveTransforms_[i]->version() != liveVersions_[i]) {
                liveVersions_[i] = liveTransforms_[i]->version();
                Refresh(i);
            }
        }
    }
    // Needed in both modes, since a changed collider setting need not alter a transform version.
    // It runs after the scan, so colliders the scan has just refreshed are no longer flagged and
    // are not computed twice.
    RefreshDirty(layerMask);
}

void PhysicsWorld::ScanTransforms(std::uint32_t layerMask) {
    // Nothing moved and no layer changed since the last scan, and what that scan left out
    // is not wanted now: every shape the query can see is current.
    const std::uint64_t latest = Transform::LatestVersion(), layers = Engine::Current().layerChangeCount();
    if (latest == scannedVersion_ && layers == scannedLayers_ && fresh_.empty() && (staleLayers_ & layerMask) == 0)
        return;
    // Recorded even if some colliders are skipped below; staleLayers_ remembers those. If a
    // collider on layer 3 moved and the mask holds only layer 5, stale becomes 8, and a later
    // query with bit 8 scans again although both counters still match.
    scannedVersion_ = latest;
    scannedLayers_ = layers;
    std::uint32_t stale = 0;
    // Two loads per collider (its transform's version, its object's layer) and no calls.
    const std::size_t n = live_.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::uint64_t v = liveTransforms_[i]->version();
        int layer = liveObjects_[i]->layer();
        if (v != liveVersions_[i] || layer != liveLayers_[i]) {
            // Both old and new layer count, because the scene still files the collider under the
            // old one. Going from layer 3 to 5 gives 8 | 32 = 40, so a query for layer 3 alone
            // also refreshes it and stops seeing it there.
            const std::uint32_t bits = LayerBit(layer) | LayerBit(liveLayers_[i]);
            if ((bits & layerMask) == 0) {
                // Left as it was: the next scan still sees it as moved.
                stale |= bits;
                continue;
            }
            liveVersions_[i] = v;
            liveLayers_[i] = layer;
            Refresh(i);
        }
    }
    staleLayers_ = stale;
    fresh_.clear();
}

void PhysicsWorld::RefreshDirty(std::uint32_t layerMask) {
    if ((dirtyLayers_ & layerMask) == 0) return;
    std::size_t kept = 0;
    std::uint32_t keptLayers = 0;
    // Compacts the list in place: handles outside the mask are written back at `kept`, which never
    // passes the read position, and the rest drop out once refreshed or if their flag is already
    // clear.
    for (CollisionScene::Handle h : dirty_) {
        const Slot& s = slots_[static_cast<std::size_t>(h)];
        if (!s.collider || !s.dirty) continue;
        const std::uint32_t bits = LayerBit(liveLayers_[s.index]) | LayerBit(s.layer);
        if ((bits & layerMask) == 0) {
            dirty_[kept++] = h;
            keptLayers |= bits;
            continue;
        }
        Refresh(s.index);
    }
    dirty_.resize(kept);
    dirtyLayers_ = keptLayers;
}

void PhysicsWorld::SyncTransforms() {
    ScanTransforms(kEveryLayer);
    RefreshDirty(kEveryLayer);
}

void PhysicsWorld::SyncAll() {
    SyncTransforms();
    // A collider's body changes only when bodies come or go or an object changes parent:
    // then, and only then, look each collider's body up again.
    if (const std::uint64_t h = Transform::HierarchyVersion(); h != hierarchyVersion_) {
        hierarchyVersion_ = h;
        ++bodyEpoch_;
    }
    // Colliders registered since took the epoch they were registered in: nothing to look at.
    if (checkedBodyEpoch_ == bodyEpoch_) return;
    checkedBodyEpoch_ = bodyEpoch_;
    for (std::size_t i = 0; i < live_.size(); ++i) {
        Slot& s = slots_[static_cast<std::size_t>(live_[i])];
        if (s.bodyEpoch == bodyEpoch_) continue;
        s.bodyEpoch = bodyEpoch_;
        Rigidbody* body = s.collider->attachedRigidbody();
        if (body != s.body) {
            s.body = body;
            scene_.SetEntry(live_[i], EntryFor(s));
        }
    }
}

// ---- queries ------------------------------------------------------------------------------

RaycastHit PhysicsWorld::ToHit(const CollisionScene::RayHit& h) const {
    RaycastHit hit;
    hit.point = h.hit.point;
    hit.normal = h.hit.normal;
    hit.distance = h.hit.distance;
    hit.collider = slots_[static_cast<std::size_t>(h.handle)].collider;
    return hit;
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers) {
    // Written as a negated >= so that a NaN distance is rejected along with negative ones; zero
    // and infinity pass. `hit` is untouched on any false return.
    if (!ValidRay(ray) || !(maxDistance >= 0.0f)) return false;
    SyncShapes(static_cast<std::uint32_t>(layerMask));
    CollisionScene::RayHit h;
    if (!scene_.Raycast(ray, maxDistance, static_cast<std::uint32_t>(layerMask), HitTriggers(triggers), h)) return false;
    hit = ToHit(h);
    return true;
}

void PhysicsWorld::RaycastAll(const Ray& ray, std::vector<RaycastHit>& out, float maxDistance, int layerMask,
                              QueryTriggerInteraction triggers) {
    // Cleared before the checks, so an unusable ray or distance yields an empty list and not the
    // previous results.
    out.clear();
    if (!ValidRay(ray) || !(maxDistance >= 0.0f)) return;
    SyncShapes(static_cast<std::uint32_t>(layerMask));
    rayHits_.clear();
    scene_.RaycastAll(ray, maxDistance, static_cast<std::uint32_t>(layerMask), HitTriggers(triggers), rayHits_);
    for (const auto& h : rayHits_) out.push_back(ToHit(h));
}

void PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                              std::vector<Collider*>& out, int layerMask, QueryTriggerInteraction triggers) {
    out.clear();
    if (!Finite(center) || !Finite(halfExtents)) return;
    SyncShapes(static_cast<std::uint32_t>(layerMask));
    // overlap_ is a member reused between queries to keep its capacity, so it has to be emptied
    // each time.
    overlap_.clear();
    scene_.Overlap(Shape::Box(center, rotation, halfExtents), static_cast<std::uint32_t>(layerMask),
                   HitTriggers(triggers), overlap_);
    for (auto h : overlap_) out.push_back(slots_[static_cast<std::size_t>(h)].collider);
}

void PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out, int layerMask,
                                 QueryTriggerInteraction triggers) {
    out.clear();
    if (!Finite(center) || !std::isfinite(radius)) return;
    SyncShapes(static_cast<std::uint32_t>(layerMask));
    overlap_.clear();
    scene_.Overlap(Shape::Sphere(center, radius), static_cast<std::uint32_t>(layerMask), HitTriggers(triggers),
                   overlap_);
    for (auto h : overlap_) out.push_back(slots_[static_cast<std::size_t>(h)].collider);
}

Collider* PhysicsWorld::SendMouseDown(const Vector2& screenPoint) {
    Camera* camera = Camera::main();
    if (!camera) return nullptr;
    Ray ray = camera->ScreenPointToRay(Vector3(screenPoint, 0.0f));
    RaycastHit hit;
    // A far plane at 1000 and a near plane at 1 let the press reach 999 units along the ray.
    float reach = camera->farClipPlane() - camera->nearClipPlane();
    if (!Raycast(ray, hit, reach, kDefaultRaycastLayers)) return nullptr;
    // Held as a Ref because a handler may destroy the collider before it is returned.
    Ref<Collider> target(hit.collider);
    std::vector<Ref<Component>> recipients;
    CollectComponents(hit.collider->gameObject(), recipients);
    for (auto& c : recipients) {
        // Checked per recipient, since an earlier handler may have disabled or destroyed this one.
        // Unlike contact callbacks, presses skip disabled components, and only the collider's own
        // object is told, not its body's.
        if (c && c->isActiveAndEnabled()) Guarded(c.Get(), "OnMouseDown", [&] { c->OnMouseDown(); });
    }
    return target.Get();
}

// ---- step ---------------------------------------------------------------------------------

void PhysicsWorld::FixedStep() {
    float dt = Engine::Current().clock().fixedDeltaTime;
    // A copy (in a buffer kept for its capacity): a body's move may enable or disable others.
    stepBodies_.assign(bodies_.begin(), bodies_.end());
    for (Rigidbody* b : stepBodies_) {
        if (b->world_ == this) b->Step(dt);
    }
    SyncAll();
    scene_.FindPairs(pairs_);

    current_.clear();
    currentContacts_.clear();
    for (const auto& p : pairs_) {
        Collider* a = slots_[static_cast<std::size_t>(p.a)].collider;
        Collider* b = slots_[static_cast<std::size_t>(p.b)].collider;
        ActivePair ap;
        ap.idA = a->GetInstanceID();
        ap.idB = b->GetInstanceID();
        ap.trigger = a->isTrigger() || b->isTrigger();
        ap.a = a;
        ap.b = b;
        current_.push_back(std::move(ap));
        currentContacts_.push_back(p.contact);
    }

    // Both lists are sorted by (idA, idB): walk them together.
    events_.clear();
    std::size_t i = 0, j = 0;
    while (i < active_.size() || j < current_.size()) {
        if (j == current_.size() || (i < active_.size() && active_[i] < current_[j])) {
            events_.push_back(Event{false, active_[i++], {}});
        } else if (i == active_.size() || current_[j] < active_[i]) {
            events_.push_back(Event{true, current_[j], currentContacts_[j]});
            ++j;
        } else {
            if (active_[i].trigger != current_[j].trigger) {  // became or stopped being a trigger
                events_.push_back(Event{false, active_[i], {}});
                events_.push_back(Event{true, current_[j], currentContacts_[j]});
            }
            ++i;
            ++j;
        }
    }
    active_.swap(current_);

    if (events_.empty()) return;
    // Exits first, each group in pair order. A copy, since callbacks may run queries.
    std::vector<Event> events = events_;
    std::stable_partition(events.begin(), events.end(), [](const Event& e) { return !e.enter; });
    for (const Event& e : events) Dispatch(e);
}

// Tells both sides, `a` first. The contact normal points from b toward a, so the second call asks
// for it to be flipped.
void PhysicsWorld::Dispatch(const Event& e) {
    Collider* a = e.pair.a.Get();
    Collider* b = e.pair.b.Get();
    if (!a || !b) return;
    Deliver(a, b, &e.contact, e.enter, e.pair.trigger, false);
    Deliver(b, a, &e.contact, e.enter, e.pair.trigger, true);
}

// Sends one side's callbacks: to the components of its collider's object, then to those of the
// attached body's object if that is a different one. Trigger pairs pass just the other collider;
// solid pairs get a Collision built from the other side. The loops recheck the Refs but not
// world_, so if one recipient disables a collider, the remaining ones are still called.
void PhysicsWorld::Deliver(Collider* self, Collider* other, const ShapeContact* contact, bool enter, bool trigger,
                           bool flipNormal) {
    Ref<Collider> selfRef(self), otherRef(other);
    // A callback earlier in this step may have switched either collider off.
    if (!selfRef || !otherRef || self->world_ != this || other->world_ != this) return;

    std::vector<Ref<Component>> recipients;
    CollectComponents(self->gameObject(), recipients);
    Rigidbody* selfBody = self->attachedRigidbody();
    if (selfBody && selfBody->gameObject() != self->gameObject()) CollectComponents(selfBody->gameObject(), recipients);

    if (trigger) {
        for (auto& c : recipients) {
            if (!c || !otherRef) continue;
            if (enter) Guarded(c.Get(), "OnTriggerEnter", [&] { c->OnTriggerEnter(other); });
            else Guarded(c.Get(), "OnTriggerExit", [&] { c->OnTriggerExit(other); });
        }
        return;
    }

    Collision collision;
    collision.collider = other;
    collision.gameObject = other->gameObject();
    collision.transform = other->transform();
    collision.rigidbody = other->attachedRigidbody();
    Vector3 vOther = collision.rigidbody ? collision.rigidbody->velocity() : Vector3(0.0f);
    Vector3 vSelf = selfBody ? selfBody->velocity() : Vector3(0.0f);
    // The other side's velocity as seen from this one: other (3,0,0) and self (1,0,0) give
    // (2,0,0). A side without a body counts as still.
    collision.relativeVelocity = vOther - vSelf;
    // Exit events carry an empty contact, so contacts stays empty for them.
    if (enter && contact) {
        ContactPoint cp;
        cp.point = contact->point;
        cp.normal = flipNormal ? -contact->normal : contact->normal;
        // Penetration is a negative separation: a depth of 0.1 becomes -0.1.
        cp.separation = -contact->depth;
        cp.thisCollider = self;
        cp.otherCollider = other;
        collision.contacts.push_back(cp);
    }
    for (auto& c : recipients) {
        if (!c || !otherRef) continue;
        if (enter) Guarded(c.Get(), "OnCollisionEnter", [&] { c->OnCollisionEnter(collision); });
        else Guarded(c.Get(), "OnCollisionExit", [&] { c->OnCollisionExit(collision); });
    }
}

}  // namespace engine
