/*
 * Stores each object's local pose and derives the world pose lazily. Setters change local values
 * and call MarkDirty, which stamps a new version and flags the subtree; readers go through
 * Recompute, which brings the parents up to date first. World setters convert into the parent's
 * space before storing. The tree itself lives in the parent_ and children_ of GameObject and the
 * roots_ of a scene, and SetParent and SetSiblingIndex move owning pointers between or within
 * those lists.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// Shared by all transforms, so one comparison with LatestVersion covers the whole program. The
// first stamp is 1; 0 belongs to a transform that was never marked.
std::uint64_t& VersionCounter() {
    static std::uint64_t counter = 0;
    return counter;
}
std::uint64_t& HierarchyCounter() {
    static std::uint64_t counter = 0;
    return counter;
}
}  // namespace

std::uint64_t Transform::LatestVersion() { return VersionCounter(); }
std::uint64_t Transform::HierarchyVersion() { return HierarchyCounter(); }

void Transform::MarkDirty() {
    // Stamped even when already dirty, so version() moves with each change made here. Stopping
    // early below relies on Recompute cleaning parents before their children.
    version_ = ++VersionCounter();
    if (dirty_) return;  // a dirty transform's children are dirty already
    dirty_ = true;
    for (const auto& child : gameObject()->children_) child->transform_->MarkDirty();
}

void Transform::Recompute() const {
    if (!dirty_) return;
    Matrix4x4 local = math::TRS(localPosition_, localRotation_, localScale_);
    if (Transform* p = parent()) {
        // Climbs until it meets a clean ancestor, then rebuilds downwards, so siblings read later
        // reuse the parent's result.
        p->Recompute();
        world_ = p->world_ * local;
        // Kept apart from world_, whose columns also carry scale and shear. Normalizing stops
        // rounding errors from growing along a deep chain.
        worldRotation_ = math::Normalize(p->worldRotation_ * localRotation_);
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& r) {
    localRotation_ = math::Normalize(r);
    MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkDirty();
}
void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& r) {
    localPosition_ = p;
    localRotation_ = math::Normalize(r);
    MarkDirty();
}

Vector3 Transform::position() const {
    Recompute();
    return Vector3(world_[3]);
}
Quaternion Transform::rotation() const {
    Recompute();
    return worldRotation_;
}
Vector3 Transform::lossyScale() const {
    Recompute();
    Quaternion inv = math::Inverse(worldRotation_);
    // Undo the rotation to read the scale along each local axis, keeping its sign.
    Vector3 x = inv * Vector3(world_[0]), y = inv * Vector3(world_[1]), z = inv * Vector3(world_[2]);
    // Only the diagonal is kept. Under a turned parent with uneven scale the axes are sheared, and
    // three numbers cannot express that, so the result is then approximate.
    return {x.x, y.y, z.z};
}
void Transform::SetPosition(const Vector3& p) {
    Transform* parentT = parent();
    localPosition_ = parentT ? parentT->InverseTransformPoint(p) : p;
    MarkDirty();
}
void Transform::SetRotation(const Quaternion& r) {
    Transform* parentT = parent();
    // What remains after taking off the parent's turn: with the parent at 90 degrees and 120
    // wanted about the same axis, 30 is stored.
    localRotation_ = math::Normalize(parentT ? math::Inverse(parentT->rotation()) * r : r);
    MarkDirty();
}
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& r) {
    Transform* parentT = parent();
    if (parentT) {
        // The parent's world rotation is kept unit length, so its conjugate is its inverse.
        localPosition_ = parentT->InverseTransformPoint(p);
        localRotation_ = math::Normalize(glm::conjugate(parentT->rotation()) * r);
    } else {
        localPosition_ = p;
        localRotation_ = math::Normalize(r);
    }
    MarkDirty();
}

// The reference points into the cache, so its contents change when the pose is next recomputed;
// copy it to keep a pose.
const Matrix4x4& Transform::localToWorldMatrix() const {
    Recompute();
    return world_;
}
Matrix4x4 Transform::worldToLocalMatrix() const { return WorldToLocal(); }

const Matrix4x4& Transform::WorldToLocal() const {
    Recompute();
    // Recompute has to run first because the inverse is built from world_. inverseVersion_ starts
    // with all bits set, so even version 0 misses the cache the first time.
    if (inverseVersion_ != version_) {
        // world_ is affine: invert its 3x3 part and carry the translation back through it,
        // cheaper than a general 4x4 inverse and exact for rotations, scales and shears.
        const glm::mat3 inv = glm::inverse(glm::mat3(world_));
        inverse_ = Matrix4x4(inv);
        // With scale 2 and translation 10, inv is 0.5 and this translation is -5: world 14 maps to
        // 7 - 5 = 2, and 2 * 2 + 10 gives 14 again.
        inverse_[3] = Vector4(-(inv * Vector3(world_[3])), 1.0f);
        inverseVersion_ = version_;
    }
    return inverse_;
}
Vector3 Transform::TransformPoint(const Vector3& p) const { return math::MultiplyPoint(localToWorldMatrix(), p); }
// The inverse is affine: its bottom row is 0 0 0 1, so three columns and the translation
// carry the point, with no w to compute or divide by. Bodies place every segment through here.
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    const Matrix4x4& m = WorldToLocal();
    return Vector3(m[0]) * p.x + Vector3(m[1]) * p.y + Vector3(m[2]) * p.z + Vector3(m[3]);
}

Transform* Transform::parent() const {
    GameObject* p = gameObject()->parent_;
    return p ? p->transform_ : nullptr;
}

// Counts the whole list, including children that Find skips because they are not alive.
int Transform::childCount() const { return static_cast<int>(gameObject()->children_.size()); }

Transform* Transform::GetChild(int index) const {
    const auto& children = gameObject()->children_;
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return children[static_cast<std::size_t>(index)]->transform_;
}

// Walks one level per part, taking the first living child with that name and never backtracking:
// if two children are called "a" and only the second holds "b", "a/b" gives null. An empty path
// returns this transform, and one trailing slash is ignored.
Transform* Transform::Find(const std::string& path) const {
    const Transform* at = this;
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/')) {
        Transform* next = nullptr;
        for (const auto& child : at->gameObject()->children_)
            if (child->IsAlive() && child->name() == part) {
                next = child->transform_;
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<Transform*>(at);
}


int Transform::GetSiblingIndex() const {
    GameObject* go = gameObject();
    // A root's siblings are its scene's roots. SetSiblingIndex picks the list by the same test, so
    // the index found here fits it.
    const auto& list = go->parent_ ? go->parent_->children_ : go->scene()->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == go) return static_cast<int>(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* go = gameObject();
    auto& list = go->parent_ ? go->parent_->children_ : go->scene()->roots_;
    int current = GetSiblingIndex();
    if (current < 0) return;
    auto owned = std::move(list[static_cast<std::size_t>(current)]);
    list.erase(list.begin() + current);
    // Clamped after the removal, so index is the final position: moving A to 2 in A B C D leaves B
    // C D, then gives B C A D. Neither counter is bumped, as no pose or parent changes.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(owned));
}
// The clamp cuts this large index down to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == other) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* go = gameObject();
    GameObject* np = newParent ? newParent->gameObject() : nullptr;
    if (np == go->parent_) return;
    // IsChildOf also accepts the transform itself, so self-parenting is refused too. A cycle would
    // keep root() and Recompute climbing without end.
    if (newParent && newParent->IsChildOf(this)) {
        LogError("Cannot make ", go->name(), " a child of its own descendant ", np->name());
        return;
    }
    // Pose, active state and scene are all read before the links change, because Recompute follows
    // the current parent and a child's scene_ is set to null below.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    bool wasActive = go->activeInHierarchy();
    Scene* scene = go->scene();

    auto& from = go->parent_ ? go->parent_->children_ : scene->roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == go; });
    if (it == from.end()) return;
    // Owns the object while it is in neither list; erasing the entry would otherwise destroy it.
    auto owned = std::move(*it);
    from.erase(it);
    ++HierarchyCounter();
    if (np) {
        go->parent_ = np;
        go->scene_ = nullptr;
        np->children_.push_back(std::move(owned));
    } else {
        go->parent_ = nullptr;
        go->scene_ = scene;
        scene->roots_.push_back(std::move(owned));
    }
    if (worldPositionStays) {
        Vector3 ps = newParent ? newParent->lossyScale() : Vector3(1);
        auto safeDiv = [](float a, float b) { return b == 0.0f ? a : a / b; };
        // World scale 6 under a parent of scale 2 stores 3. A zero parent scale cannot be divided
        // out, so the world value is stored as it is. No mark is needed here:
        // SetPositionAndRotation makes it.
        localScale_ = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
        SetPositionAndRotation(wp, wr);
    } else {
        MarkDirty();
    }
    auto& engine = Engine::Current();
    if (engine.constructing()) return;
    // Compared only once the links and pose are in place, so the engine calls see the finished
    // hierarchy, and only when the move changed the active state.
    bool now = go->activeInHierarchy();
    if (wasActive && !now) engine.DeactivateTree(go);
    if (!wasActive && now) engine.ActivateTree(go);
}

}  // namespace engine
