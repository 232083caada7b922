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
    itemBounds_.resize(items_.size());
    for (std::size_t i = 0; i < items_.size(); ++i) itemBounds_[i] = bounds[items_[i]];
    slotOf_.assign(bounds.size(), -1);
    for (std::size_t i = 0; i < items_.size(); ++i) slotOf_[static_cast<std::size_t>(items_[i])] = static_cast<int>(i);
    leafOf_.assign(items_.size(), 0);
    parentOf_.assign(nodes_.size(), -1);
    for (int n = 0; n < static_cast<int>(nodes_.size()); ++n) {
        const Node& node = nodes_[static_cast<std::size_t>(n)];
        if (node.count > 0) {
            for (int i = node.first; i < node.first + node.count; ++i) leafOf_[static_cast<std::size_t>(i)] = n;
        } else {
            parentOf_[static_cast<std::size_t>(node.first)] = n;
            parentOf_[static_cast<std::size_t>(node.first + 1)] = n;
        }
    }
}

void Bvh::RefitNode(int n) {
    Node& node = nodes_[static_cast<std::size_t>(n)];
    if (node.count > 0) {
        Bounds b = itemBounds_[static_cast<std::size_t>(node.first)];
        for (int i = node.first + 1; i < node.first + node.count; ++i) b.Encapsulate(itemBounds_[static_cast<std::size_t>(i)]);
        node.bounds = b;
    } else {
        node.bounds = nodes_[static_cast<std::size_t>(node.first)].bounds;
        node.bounds.Encapsulate(nodes_[static_cast<std::size_t>(node.first + 1)].bounds);
    }
}

void Bvh::Refit(const std::vector<int>& ids, const std::vector<Bounds>& bounds) {
    touched_.clear();
    for (int id : ids) {
        if (id < 0 || static_cast<std::size_t>(id) >= slotOf_.size()) continue;
        const int slot = slotOf_[static_cast<std::size_t>(id)];
        if (slot < 0) continue;
        itemBounds_[static_cast<std::size_t>(slot)] = bounds[static_cast<std::size_t>(id)];
        touched_.push_back(leafOf_[static_cast<std::size_t>(slot)]);
    }
    if (touched_.size() == 1) {
        // One leaf: up its parent chain, until a node comes out as it was.
        for (int n = touched_[0]; n >= 0; n = parentOf_[static_cast<std::size_t>(n)]) {
            const Bounds before = nodes_[static_cast<std::size_t>(n)].bounds;
            RefitNode(n);
            const Bounds& after = nodes_[static_cast<std::size_t>(n)].bounds;
            if (before.min == after.min && before.max == after.max) break;
        }
        return;
    }
    // Deeper nodes have higher indices: refitting from the highest index down sees every
    // child before its parent, each node once.
    std::sort(touched_.begin(), touched_.end());
    touched_.erase(std::unique(touched_.begin(), touched_.end()), touched_.end());
    while (!touched_.empty()) {
        const int n = touched_.back();
        touched_.pop_back();
        RefitNode(n);
        const int parent = parentOf_[static_cast<std::size_t>(n)];
        if (parent < 0) continue;
        // Keep the list sorted: the parent goes where it belongs, unless it is there already.
        auto at = std::lower_bound(touched_.begin(), touched_.end(), parent);
        if (at == touched_.end() || *at != parent) touched_.insert(at, parent);
    }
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
    for (int n = static_cast<int>(nodes_.size()) - 1; n >= 0; --n) RefitNode(n);
}

}  // namespace engine
