#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Bvh.h"
#include "engine/base/Ray.h"
#include "engine/physics/Shape.h"
#include "engine/physics/ShapeContact.h"
#include "engine/physics/ShapeRaycast.h"

namespace engine {

// The collision geometry of a world without any scene objects: shapes with a layer, a
// trigger flag and an optional body id, a broadphase over them, ray and overlap queries
// and the per-step search for touching pairs. PhysicsWorld feeds it from components; tests
// and benchmarks use it directly.
class CollisionScene {
public:
    using Handle = std::int32_t;
    static constexpr std::int64_t kNoBody = -1;

    struct Entry {
        int layer = 0;
        bool trigger = false;
        std::int64_t body = kNoBody;  // the body's instance id: entries of one body never pair; kNoBody = static
        std::uint64_t order = 0;   // sort key for deterministic results (creation order)
    };
    struct RayHit {
        Handle handle = -1;
        ShapeRayHit hit;
    };
    struct Pair {
        Handle a = -1, b = -1;  // a has the lower order
        ShapeContact contact;   // normal from b toward a
    };

    Handle Add(const Shape& shape, const Entry& entry);
    void Remove(Handle h);
    void SetShape(Handle h, const Shape& shape);
    void SetEntry(Handle h, const Entry& entry);
    bool valid(Handle h) const { return h >= 0 && h < static_cast<Handle>(alive_.size()) && alive_[h]; }
    const Shape& shape(Handle h) const { return shapes_[h]; }
    const Bounds& bounds(Handle h) const { return bounds_[h]; }
    const Entry& entry(Handle h) const { return entries_[h]; }
    std::size_t count() const { return liveCount_; }

    // Nearest hit within maxDistance on a layer in layerMask; triggers only when asked.
    bool Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask, bool hitTriggers,
                 RayHit& hit) const;
    // Every hit, appended to `out` nearest first.
    void RaycastAll(const Ray& ray, float maxDistance, std::uint32_t layerMask, bool hitTriggers,
                    std::vector<RayHit>& out) const;
    // Entries overlapping or touching `query`, appended to `out` in creation order.
    void Overlap(const Shape& query, std::uint32_t layerMask, bool hitTriggers,
                 std::vector<Handle>& out) const;
    // Touching pairs of which at least one entry has a body, in creation order; `out` is
    // cleared first. Pairs of entries that did not change since the last call are kept from
    // it, so only what moved is tested again: a still tube costs nothing here.
    void FindPairs(std::vector<Pair>& out) const;

private:
    void Refresh() const;
    bool Accepts(Handle h, std::uint32_t layerMask, bool hitTriggers) const {
        const Entry& e = entries_[h];
        return (layerMask >> (e.layer & 31) & 1u) && (hitTriggers || !e.trigger);
    }

    std::vector<Shape> shapes_;
    std::vector<Bounds> bounds_;
    std::vector<Entry> entries_;
    std::vector<char> alive_;
    std::vector<Handle> free_;
    std::size_t liveCount_ = 0;

    // The tree is brought up to date on the next query.
    mutable Bvh tree_;
    mutable bool rebuild_ = false;
    mutable bool refit_ = false;
    // Boxes refitted since the tree was built: past kRefitsPerRebuild times the entries,
    // the tree is built anew (as after that many steps in which everything moved).
    mutable std::size_t refitsSinceBuild_ = 0;
    // Entries reshaped since the tree was last brought up to date.
    mutable std::vector<Handle> reshaped_;
    mutable std::vector<char> reshapedFlag_;
    mutable std::vector<Handle> scratch_;
    mutable std::vector<Handle> bodies_;  // live entries that have a body, rebuilt with the tree
    // Entries added, removed, reshaped or re-entered since the last FindPairs, and its pairs.
    mutable std::vector<char> changed_;
    mutable std::vector<Handle> changedList_;
    mutable std::vector<Pair> lastPairs_;
    mutable std::vector<Pair> freshPairs_;
    void MarkChanged(Handle h) const {
        if (changed_.size() <= static_cast<std::size_t>(h)) changed_.resize(static_cast<std::size_t>(h) + 1, 0);
        if (!changed_[h]) {
            changed_[h] = 1;
            changedList_.push_back(h);
        }
    }
};

}  // namespace engine
