#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/physics/Bounds.h"
#include "engine/base/Ray.h"

namespace engine {

// Bounding-volume hierarchy over a set of items (integer ids with world bounds). Built
// top-down by median split; when items only move, Refit() updates the boxes in place,
// which keeps a frame of moving tube segments cheap. Queries never allocate.
class Bvh {
public:
    // `bounds` is indexed by item id; `items` lists the ids to include.
    void Build(const std::vector<int>& items, const std::vector<Bounds>& bounds);
    void Refit(const std::vector<Bounds>& bounds);
    // Refits only the leaves holding `ids` (items of the tree) and the nodes above them:
    // what one moving tube among still ones needs.
    void Refit(const std::vector<int>& ids, const std::vector<Bounds>& bounds);
    bool empty() const { return nodes_.empty(); }
    std::size_t size() const { return items_.size(); }

    // Calls visit(id) for every item whose bounds touch `box`.
    template <class Visit>
    void Query(const Bounds& box, Visit&& visit) const;

    // Calls visit(id, maxDistance&) for every item whose bounds the ray crosses within
    // maxDistance, near subtrees first; the visitor may shrink maxDistance to prune.
    template <class Visit>
    void Raycast(const Ray& ray, float maxDistance, Visit&& visit) const;

private:
    struct Node {
        Bounds bounds;
        std::int32_t first = 0;  // leaf: first item slot; inner: index of the left child (right = +1)
        std::int32_t count = 0;  // items in a leaf; 0 for an inner node
    };
    static constexpr int kLeafSize = 4;
    static constexpr int kMaxDepth = 64;

    void BuildNode(int node, int begin, int end, const std::vector<Bounds>& bounds, int depth);
    static bool RayHitsBox(const Bounds& b, const glm::vec3& origin, const glm::vec3& invDir,
                           float maxDistance, float& tEnter);

    std::vector<Node> nodes_;
    std::vector<int> items_;          // item ids in leaf order
    std::vector<Bounds> itemBounds_;  // their bounds, in the same order, for cache-friendly leaves
    std::vector<int> slotOf_;         // item id -> its slot in items_ (-1: not in the tree)
    std::vector<int> leafOf_;         // slot -> the leaf node holding it
    std::vector<int> parentOf_;       // node -> its parent (-1 for the root)
    std::vector<int> touched_;        // scratch: leaves to refit
    void RefitNode(int node);
};

template <class Visit>
void Bvh::Query(const Bounds& box, Visit&& visit) const {
    if (nodes_.empty()) return;
    int stack[kMaxDepth * 2];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& n = nodes_[stack[--top]];
        if (!n.bounds.Intersects(box)) continue;
        if (n.count > 0) {
            for (int i = n.first, e = n.first + n.count; i < e; ++i) {
                if (itemBounds_[i].Intersects(box)) visit(items_[i]);
            }
        } else {
            stack[top++] = n.first;
            stack[top++] = n.first + 1;
        }
    }
}

template <class Visit>
void Bvh::Raycast(const Ray& ray, float maxDistance, Visit&& visit) const {
    if (nodes_.empty()) return;
    glm::vec3 inv;
    for (int i = 0; i < 3; ++i) {
        float d = ray.direction[i];
        inv[i] = d != 0.0f ? 1.0f / d : (std::signbit(d) ? -1e30f : 1e30f);
    }
    struct Entry {
        int node;
        float t;
    };
    Entry stack[kMaxDepth * 2];
    int top = 0;
    float t0;
    if (!RayHitsBox(nodes_[0].bounds, ray.origin, inv, maxDistance, t0)) return;
    stack[top++] = {0, t0};
    while (top > 0) {
        Entry e = stack[--top];
        if (e.t > maxDistance) continue;
        const Node& n = nodes_[e.node];
        if (n.count > 0) {
            for (int i = n.first, end = n.first + n.count; i < end; ++i) {
                float ti;
                if (RayHitsBox(itemBounds_[i], ray.origin, inv, maxDistance, ti)) visit(items_[i], maxDistance);
            }
            continue;
        }
        float tl, tr;
        bool hl = RayHitsBox(nodes_[n.first].bounds, ray.origin, inv, maxDistance, tl);
        bool hr = RayHitsBox(nodes_[n.first + 1].bounds, ray.origin, inv, maxDistance, tr);
        // Push the far child first so the near one is visited first.
        if (hl && hr) {
            if (tl <= tr) {
                stack[top++] = {n.first + 1, tr};
                stack[top++] = {n.first, tl};
            } else {
                stack[top++] = {n.first, tl};
                stack[top++] = {n.first + 1, tr};
            }
        } else if (hl) {
            stack[top++] = {n.first, tl};
        } else if (hr) {
            stack[top++] = {n.first + 1, tr};
        }
    }
}

inline bool Bvh::RayHitsBox(const Bounds& b, const glm::vec3& origin, const glm::vec3& invDir,
                            float maxDistance, float& tEnter) {
    float tx0 = (b.min.x - origin.x) * invDir.x, tx1 = (b.max.x - origin.x) * invDir.x;
    float ty0 = (b.min.y - origin.y) * invDir.y, ty1 = (b.max.y - origin.y) * invDir.y;
    float tz0 = (b.min.z - origin.z) * invDir.z, tz1 = (b.max.z - origin.z) * invDir.z;
    float tmin = std::max(std::max(std::min(tx0, tx1), std::min(ty0, ty1)), std::max(std::min(tz0, tz1), 0.0f));
    float tmax = std::min(std::min(std::max(tx0, tx1), std::max(ty0, ty1)), std::min(std::max(tz0, tz1), maxDistance));
    tEnter = tmin;
    return tmin <= tmax;
}

}  // namespace engine
