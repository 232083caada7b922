/*
 * Builds and refits a bounding-box tree stored in a flat array. Build copies the ids, BuildNode
 * partitions them recursively into contiguous leaf ranges, and the item bounds are then cached in
 * that final order. Refit keeps order and topology and recomputes only boxes, so the item set must
 * be the one last built.
 */
#include "engine/physics/Bvh.h"

#include <algorithm>

namespace engine {

void Bvh::Build(const std::vector<int>& items, const std::vector<Bounds>& bounds) {
    items_ = items;
    nodes_.clear();
    itemBounds_.clear();
    if (items_.empty()) return;
    nodes_.reserve(2 * (items_.size() / kLeafSize + 1) + 1);
    nodes_.emplace_back();
    BuildNode(0, 0, static_cast<int>(items_.size()), bounds, 0);
    // Filled after the recursion because BuildNode reorders items_.
    itemBounds_.resize(items_.size());
    for (std::size_t i = 0; i < items_.size(); ++i) itemBounds_[i] = bounds[items_[i]];
}

void Bvh::BuildNode(int node, int begin, int end, const std::vector<Bounds>& bounds, int depth) {
    Bounds box = bounds[items_[begin]];
    Bounds centroids{box.center(), box.center()};
    for (int i = begin + 1; i < end; ++i) {
        const Bounds& b = bounds[items_[i]];
        box.Encapsulate(b);
        glm::vec3 c = b.center();
        centroids.Encapsulate({c, c});
    }
    nodes_[node].bounds = box;
    int count = end - begin;
    glm::vec3 spread = centroids.size();
    // Items with coinciding centres cannot be separated, so they share a leaf that may exceed
    // kLeafSize. The depth cap bounds the fixed-size stacks used by the queries.
    if (count <= kLeafSize || depth >= kMaxDepth - 1 || (spread.x <= 0 && spread.y <= 0 && spread.z <= 0)) {
        nodes_[node].first = begin;
        nodes_[node].count = count;
        return;
    }
    int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    // Five items split into 2 and 3, so neither side is ever empty.
    int mid = begin + count / 2;
    std::nth_element(items_.begin() + begin, items_.begin() + mid, items_.begin() + end, [&](int a, int b) {
        // min + max is twice the centre, which sorts the same; the id breaks ties to keep the
        // split deterministic.
        float ca = bounds[a].min[axis] + bounds[a].max[axis];
        float cb = bounds[b].min[axis] + bounds[b].max[axis];
        return ca < cb || (ca == cb && a < b);
    });
    // Siblings are allocated together so the right child is left + 1. Nodes are addressed by index
    // because emplace_back may move the array.
    int left = static_cast<int>(nodes_.size());
    nodes_.emplace_back();
    nodes_.emplace_back();
    nodes_[node].first = left;
    nodes_[node].count = 0;
    BuildNode(left, begin, mid, bounds, depth + 1);
    BuildNode(left + 1, mid, end, bounds, depth + 1);
}

void Bvh::Refit(const std::vector<Bounds>& bounds) {
    for (std::size_t i = 0; i < items_.size(); ++i) itemBounds_[i] = bounds[items_[i]];
    // Children always come after their parent, so a reverse sweep sees children first.
    for (int n = static_cast<int>(nodes_.size()) - 1; n >= 0; --n) {
        Node& node = nodes_[n];
        if (node.count > 0) {
            Bounds b = itemBounds_[node.first];
            for (int i = node.first + 1; i < node.first + node.count; ++i) b.Encapsulate(itemBounds_[i]);
            node.bounds = b;
        } else {
            node.bounds = nodes_[node.first].bounds;
            node.bounds.Encapsulate(nodes_[node.first + 1].bounds);
        }
    }
}

}  // namespace engine
