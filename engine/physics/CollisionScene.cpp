#include "engine/physics/CollisionScene.h"

#include <algorithm>

namespace engine {
namespace {
// Refitting loosens the tree as things move; rebuild now and then to keep rays cheap.
constexpr std::size_t kRefitsPerRebuild = 16;
// Up to this many bodies, a moved static entry is tested against each body's box rather
// than through the tree (which mostly holds statics it never pairs with).
constexpr std::size_t kBodiesWalked = 64;
}  // namespace

CollisionScene::Handle CollisionScene::Add(const Shape& shape, const Entry& entry) {
    Handle h;
    if (!free_.empty()) {
        h = free_.back();
        free_.pop_back();
    } else {
        h = static_cast<Handle>(shapes_.size());
        shapes_.emplace_back();
        bounds_.emplace_back();
        entries_.emplace_back();
        alive_.push_back(0);
    }
    shapes_[h] = shape;
    bounds_[h] = shape.ComputeBounds();
    entries_[h] = entry;
    alive_[h] = 1;
    ++liveCount_;
    rebuild_ = true;
    MarkChanged(h);
    return h;
}

void CollisionScene::Remove(Handle h) {
    if (!valid(h)) return;
    alive_[h] = 0;
    free_.push_back(h);
    --liveCount_;
    rebuild_ = true;
    MarkChanged(h);
}

void CollisionScene::SetShape(Handle h, const Shape& shape) {
    if (!valid(h)) return;
    shapes_[h] = shape;
    bounds_[h] = shape.ComputeBounds();
    refit_ = true;
    if (reshapedFlag_.size() <= static_cast<std::size_t>(h)) reshapedFlag_.resize(static_cast<std::size_t>(h) + 1, 0);
    if (!reshapedFlag_[h]) {
        reshapedFlag_[h] = 1;
        reshaped_.push_back(h);
    }
    MarkChanged(h);
}

void CollisionScene::SetEntry(Handle h, const Entry& entry) {
    if (!valid(h)) return;
    bool bodyChanged = (entries_[h].body == kNoBody) != (entry.body == kNoBody);
    entries_[h] = entry;
    if (bodyChanged) rebuild_ = true;
    MarkChanged(h);
}

void CollisionScene::Refresh() const {
    if (rebuild_ || (refit_ && refitsSinceBuild_ >= kRefitsPerRebuild * liveCount_)) {
        scratch_.clear();
        bodies_.clear();
        for (Handle h = 0; h < static_cast<Handle>(alive_.size()); ++h) {
            if (!alive_[h]) continue;
            scratch_.push_back(h);
            if (entries_[h].body != kNoBody) bodies_.push_back(h);
        }
        tree_.Build(scratch_, bounds_);
        rebuild_ = refit_ = false;
        refitsSinceBuild_ = 0;
    } else if (refit_) {
        // A few moved entries refit their leaves and the nodes above; many, the whole tree.
        if (reshaped_.size() * 4 < liveCount_)
            tree_.Refit(reshaped_, bounds_);
        else
            tree_.Refit(bounds_);
        refit_ = false;
        refitsSinceBuild_ += reshaped_.size();
    }
    for (Handle h : reshaped_) reshapedFlag_[h] = 0;
    reshaped_.clear();
}

bool CollisionScene::Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask, bool hitTriggers,
                             RayHit& hit) const {
    Refresh();
    bool found = false;
    ShapeRayHit h;
    tree_.Raycast(ray, maxDistance, [&](int id, float& maxD) {
        if (!Accepts(id, layerMask, hitTriggers)) return;
        if (!RaycastShape(shapes_[id], ray, maxD, h)) return;
        // Equal distances go to the older collider so results do not depend on tree layout.
        if (found && h.distance == maxD && entries_[id].order > entries_[hit.handle].order) return;
        hit.handle = id;
        hit.hit = h;
        // Shrinking maxD lets the tree skip farther subtrees. Boxes entered at exactly this
        // distance are still visited, which the tie rule above depends on.
        maxD = h.distance;
        found = true;
    });
    return found;
}

void CollisionScene::RaycastAll(const Ray& ray, float maxDistance, std::uint32_t layerMask, bool hitTriggers,
                                std::vector<RayHit>& out) const {
    Refresh();
    // Only the part appended here is sorted; results already in out keep their places.
    std::size_t start = out.size();
    ShapeRayHit h;
    // The tree's distance limit is left alone, since shrinking it would lose the hits behind the
    // nearest one.
    tree_.Raycast(ray, maxDistance, [&](int id, float&) {
        if (Accepts(id, layerMask, hitTriggers) && RaycastShape(shapes_[id], ray, maxDistance, h)) {
            out.push_back({id, h});
        }
    });
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(), [&](const RayHit& a, const RayHit& b) {
        if (a.hit.distance != b.hit.distance) return a.hit.distance < b.hit.distance;
        return entries_[a.handle].order < entries_[b.handle].order;
    });
}

void CollisionScene::Overlap(const Shape& query, std::uint32_t layerMask, bool hitTriggers,
                             std::vector<Handle>& out) const {
    Refresh();
    std::size_t start = out.size();
    Bounds box = query.ComputeBounds();
    // Widened so shapes separated by a gap within the slop still reach the exact test.
    box.Expand(kContactSlop);
    ShapeContact c;
    tree_.Query(box, [&](int id) {
        if (Accepts(id, layerMask, hitTriggers) && ContactShapes(query, shapes_[id], c)) out.push_back(id);
    });
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(),
              [&](Handle a, Handle b) { return entries_[a].order < entries_[b].order; });
}

void CollisionScene::FindPairs(std::vector<Pair>& out) const {
    Refresh();
    const auto byOrder = [&](const Pair& x, const Pair& y) {
        std::uint64_t xa = entries_[x.a].order, ya = entries_[y.a].order;
        if (xa != ya) return xa < ya;
        return entries_[x.b].order < entries_[y.b].order;
    };
    const auto changed = [&](Handle h) { return static_cast<std::size_t>(h) < changed_.size() && changed_[h]; };
    // The pairs of the last call between unchanged entries still touch as they did.
    out.clear();
    for (const Pair& p : lastPairs_)
        if (!changed(p.a) && !changed(p.b)) out.push_back(p);
    // Each changed entry is tested against everything it touches now. A pair of two changed
    // entries is kept from one side only: the lower order when both have bodies, else the
    // side with the body (an entry without one looks for bodies only).
    freshPairs_.clear();
    const auto test = [&](Handle h, Handle other) {
        const Entry& eh = entries_[h];
        const Entry& eo = entries_[other];
        Pair p;
        bool hFirst = eh.order < eo.order;
        p.a = hFirst ? h : other;
        p.b = hFirst ? other : h;
        if (ContactShapes(shapes_[p.a], shapes_[p.b], p.contact)) freshPairs_.push_back(p);
    };
    for (Handle h : changedList_) {
        if (!valid(h)) continue;
        const Entry& eh = entries_[h];
        Bounds box = bounds_[h];
        box.Expand(kContactSlop);
        if (eh.body == kNoBody && bodies_.size() <= kBodiesWalked) {
            // Static geometry pairs with bodies only, and there are few: no tree walk.
            for (Handle other : bodies_)
                if (!changed(other) && bounds_[other].Intersects(box)) test(h, other);
            continue;
        }
        tree_.Query(box, [&](int other) {
            if (other == h) return;
            const Entry& eo = entries_[other];
            if (eo.body == eh.body) return;
            if (eh.body == kNoBody && eo.body == kNoBody) return;
            if (changed(other)) {
                if (eh.body == kNoBody) return;  // the other has a body and finds the pair
                if (eo.body != kNoBody && (eo.order < eh.order || (eo.order == eh.order && other < h))) return;
            }
            test(h, other);
        });
    }
    for (Handle h : changedList_)
        if (static_cast<std::size_t>(h) < changed_.size()) changed_[h] = 0;
    changedList_.clear();
    std::sort(freshPairs_.begin(), freshPairs_.end(), byOrder);
    // Both runs are in pair order: merged (into buffers kept for their capacity), so is the whole.
    if (!freshPairs_.empty()) {
        lastPairs_.resize(out.size() + freshPairs_.size());
        std::merge(out.begin(), out.end(), freshPairs_.begin(), freshPairs_.end(), lastPairs_.begin(), byOrder);
        out.swap(lastPairs_);
    }
    lastPairs_ = out;
}

}  // namespace engine
