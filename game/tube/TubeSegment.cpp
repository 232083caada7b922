/*
 * Places one body piece from a single pose: the root, the three bones under it and the box
 * collider. SetPosition caches that pose with the version numbers of the end bones; Position and
 * Length answer from the cache while those versions still match and read the bones otherwise.
 * RootIsRigid decides whether bones are written as local poses, which is also what later lets a
 * plain slide move the root alone. The neighbour links let CanMove walk towards the tail, and
 * input and physics callbacks are passed on as events.
 */
#include "game/tube/TubeSegment.h"

#include <algorithm>

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/tube/Tube.h"

void TubeSegment::Awake() {
    // The skinned body bends with the segment's own three bones.
    if (auto* r = _renderer.Get(); r && _enter && _middle && _exit) r->SetBones({_enter.Get(), _middle.Get(), _exit.Get()});
}

// Kept apart from the shown material, so SetMaterial can swap the look for a while and
// SetMaterialToStandart can bring this one back.
void TubeSegment::Init(engine::MaterialPtr material) {
    _standartMaterial = std::move(material);
    SetMaterial(_standartMaterial);
}

void TubeSegment::SetMaterial(engine::MaterialPtr material) {
    if (auto* r = _renderer.Get()) r->SetSharedMaterial(std::move(material));
}

void TubeSegment::SetMaterialToStandart() { SetMaterial(_standartMaterial); }

bool TubeSegment::RootIsRigid() const {
    const engine::Transform* root = transform();
    const engine::Transform* parent = root->parent();
    // The tube above rarely moves and the bones are re-parented never in play: look again
    // only when the tube's version or any object's parent changed.
    const std::uint64_t parentVersion = parent ? parent->version() : 0;
    const std::uint64_t hierarchy = engine::Transform::HierarchyVersion();
    if (_rigidParentVersion != parentVersion || _rigidHierarchyVersion != hierarchy || !_rigidKnown) {
        const engine::Transform *enter = _enter.Get(), *middle = _middle.Get(), *exit = _exit.Get();
        // A missing parent counts as unscaled. The comparison is exact, so a parent scale of 1.001
        // already sends SetPosition down the world-space path.
        _parentRigid = (!parent || parent->lossyScale() == engine::Vector3(1)) && enter && middle && exit &&
                       enter->parent() == root && middle->parent() == root && exit->parent() == root;
        _rigidParentVersion = parentVersion;
        _rigidHierarchyVersion = hierarchy;
        _rigidKnown = true;
    }
    // The root's own scale is read on each call, since the cached answer covers only what is above
    // the root and how the bones hang.
    return _parentRigid && root->localScale() == engine::Vector3(1);
}

bool TubeSegment::PoseCurrent() const { return PoseCurrent(_enter.Get(), _exit.Get()); }

// The end bones must exist once _poseKnown is set; before that the test stops early and does not
// touch them.
bool TubeSegment::PoseCurrent(const engine::Transform* enter, const engine::Transform* exit) const {
    return _poseKnown && enter->version() == _enterVersion && exit->version() == _exitVersion;
}

TubePosition TubeSegment::Position() const {
    if (PoseCurrent()) return _pose;
    return {_enter->position(), _enter->rotation(), _exit->position(), _exit->rotation()};
}

// Takes the cheapest of three routes: nothing for an identical pose, a root move for a pure slide,
// a full placement for the rest. All three bones must be set.
void TubeSegment::SetPosition(const TubePosition& requested) {
    using namespace engine;
    // Poses arrive unit-length almost always; normalising again would only cost.
    const auto unit = [](const Quaternion& q) { return math::IsUnit(q) ? q : math::Normalize(q); };
    const TubePosition v(requested.EnterPosition, unit(requested.EnterRotation), requested.ExitPosition,
                         unit(requested.ExitRotation));
    Transform *enter = _enter.Get(), *middle = _middle.Get(), *exit = _exit.Get();
    const bool current = PoseCurrent(enter, exit);
    // Bits are compared rather than a tolerance, so many tiny steps cannot be dropped one by one
    // and add up to a visible lag.
    const bool sameRotations =
        current && math::SameBits(v.EnterRotation, _pose.EnterRotation) && math::SameBits(v.ExitRotation, _pose.ExitRotation);
    if (sameRotations && math::SameBits(v.EnterPosition, _pose.EnterPosition) &&
        math::SameBits(v.ExitPosition, _pose.ExitPosition))
        return;
    Transform* root = transform();
    const Vector3 axis = v.ExitPosition - v.EnterPosition;
    const Transform* tube = root->parent();
    const std::uint64_t tubeVersion = tube ? tube->version() : 0;
    // Subtraction can round differently at another position; a slide whose axis differs in the
    // last bit simply takes the full placement below.
    if (sameRotations && _bonesLocal && math::SameBits(axis, Vector3(_pose.ExitPosition - _pose.EnterPosition)) &&
        root->version() == _rootVersion && tubeVersion == _tubeVersion) {
        // Moved without turning or bending, as a body sliding along a straight stretch does:
        // the bones keep their poses under the root, the collider its size; only the root moves.
        root->SetPosition(v.EnterPosition);
        _rootVersion = root->version();
        _tubeVersion = tubeVersion;
        _pose.EnterPosition = v.EnterPosition;
        _pose.ExitPosition = v.ExitPosition;
        // Read after the root has moved, so a version change caused by that move is not taken for
        // someone else moving the bones.
        _enterVersion = enter->version();
        _exitVersion = exit->version();
        return;
    }
    // The root first, following the enter bone so the collider's local +Z runs along the
    // axis; it depends on the enter rotation alone.
    if (!_rootKnown || !math::SameBits(v.EnterRotation, _rootFor)) {
        _rootRotation = math::LookRotation(v.EnterRotation * math::Up, math::Up);
        _rootFor = v.EnterRotation;
        _rootKnown = true;
    }
    // The root goes before the bones, because moving it afterwards would carry its children away
    // from their new poses.
    root->SetPositionAndRotation(v.EnterPosition, _rootRotation);
    _rootVersion = root->version();
    _tubeVersion = tubeVersion;
    _middleRotation = sameRotations ? _middleRotation : math::Slerp(v.EnterRotation, v.ExitRotation, 0.5f);
    if (RootIsRigid()) {
        // A rigid root: the bones' local poses are plain rotations back into its frame.
        const Quaternion back = glm::conjugate(_rootRotation);
        // For a straight segment of length 0.375 this gives (0, 0, 0.375), and the middle bone
        // lands at (0, 0, 0.1875).
        const Vector3 exitLocal = back * axis;
        enter->SetLocalPositionAndRotation(Vector3(0), back * v.EnterRotation);
        middle->SetLocalPositionAndRotation(exitLocal * 0.5f, back * _middleRotation);
        exit->SetLocalPositionAndRotation(exitLocal, back * v.ExitRotation);
        _bonesLocal = true;
    } else {
        enter->SetPositionAndRotation(v.EnterPosition, v.EnterRotation);
        middle->SetPositionAndRotation((v.EnterPosition + v.ExitPosition) * 0.5f, _middleRotation);
        exit->SetPositionAndRotation(v.ExitPosition, v.ExitRotation);
        _bonesLocal = false;
    }
    _pose = v;
    _enterVersion = enter->version();
    _exitVersion = exit->version();
    _poseKnown = true;
    if (auto* box = _collider.Get()) {
        // The box starts at the enter end and stops 1% short of the exit: a length of 0.375 gives
        // a depth of 0.37125, centred at 0.185625. Width and height stay as they were.
        const float length = std::max(0.0f, 0.99f * math::Magnitude(axis));
        const Vector3 size = box->size();
        box->SetSize({size.x, size.y, length});
        box->SetCenter({0, 0, length * 0.5f});
    }
}

TubeScale TubeSegment::Scale() const {
    return {_enter->localScale(), _middle->localScale(), _exit->localScale()};
}

// RootIsRigid does not look at bone scales, so scaling the bones here leaves local placement
// available.
void TubeSegment::SetScale(const TubeScale& value) {
    _enter->SetLocalScale(value.EnterScale);
    _middle->SetLocalScale(value.MiddleScale);
    _exit->SetLocalScale(value.ExitScale);
}

float TubeSegment::Length() const {
    if (PoseCurrent()) return engine::math::Distance(_pose.ExitPosition, _pose.EnterPosition);
    return engine::math::Distance(_exit->position(), _enter->position());
}

// With the default distances, stretched begins at 0.375 - 0.1 = 0.275 and compressed ends at 0.1 +
// 0.1 = 0.2; a length between the two is neither.
bool TubeSegment::IsStreched() const { return Length() >= _strechedDistance - _comparisonError; }

bool TubeSegment::IsCompressed() const { return Length() <= _compressedDistance + _comparisonError; }

bool TubeSegment::CanMove() const {
    // Starts with this segment itself and relies on the Previous links ending in null.
    for (const TubeSegment* s = this; s; s = s->Previous())
        if (!s->IsStreched()) return true;
    return false;
}

// Writes the exit bone directly and leaves the cached pose alone; the bone's changed version is
// what makes Position and Length read the bones afterwards.
void TubeSegment::Strech() {
    const engine::Quaternion exitRotation = _exit->rotation();
    _exit->SetPositionAndRotation(_enter->position() + _enter->up() * _strechedDistance, exitRotation);
}

Tube* TubeSegment::Parent() const { return _parent.Get(); }
void TubeSegment::SetParent(Tube* tube) { _parent.Reset(tube); }

void TubeSegment::OnMouseDown() { Clicked.Raise(this); }
void TubeSegment::OnCollisionEnter(const engine::Collision& collision) { Collided.Raise(collision); }
void TubeSegment::OnTriggerEnter(engine::Collider* other) { Triggered.Raise(other); }
void TubeSegment::OnTriggerExit(engine::Collider* other) { ExitedTrigger.Raise(other); }

void TubeSegment::Reflect(engine::FieldVisitor& v) {
    v.Field("_enter", _enter);
    v.Field("_middle", _middle);
    v.Field("_exit", _exit);
    v.Field("_collider", _collider);
    v.Field("_renderer", _renderer);
    v.Field("_strechedDistance", _strechedDistance);
    v.Field("_compressedDistance", _compressedDistance);
}

TUBULA_REGISTER_COMPONENT(TubeSegment)
