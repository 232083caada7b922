#include "game/tube/TubeSegment.h"

#include <algorithm>

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/tube/Tube.h"

void TubeSegment::Awake() {
    // The skinned body bends with the segment's own three bones.
    if (auto* r = _renderer.Get(); r && _enter && _middle && _exit) r->SetBones({_enter.Get(), _middle.Get(), _exit.Get()});
}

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
    // The tube above rarely moves: look at its scale again only when its version changed.
    const std::uint64_t parentVersion = parent ? parent->version() : 0;
    if (_rigidParentVersion != parentVersion || !_rigidKnown) {
        _parentUnscaled = !parent || parent->lossyScale() == engine::Vector3(1);
        _rigidParentVersion = parentVersion;
        _rigidKnown = true;
    }
    return _parentUnscaled && root->localScale() == engine::Vector3(1) && _enter->parent() == root &&
           _middle->parent() == root && _exit->parent() == root;
}

bool TubeSegment::PoseCurrent() const {
    return _poseKnown && _enter->version() == _enterVersion && _exit->version() == _exitVersion;
}

TubePosition TubeSegment::Position() const {
    if (PoseCurrent()) return _pose;
    return {_enter->position(), _enter->rotation(), _exit->position(), _exit->rotation()};
}

void TubeSegment::SetPosition(const TubePosition& requested) {
    using namespace engine;
    const TubePosition v(requested.EnterPosition, math::Normalize(requested.EnterRotation), requested.ExitPosition,
                         math::Normalize(requested.ExitRotation));
    if (PoseCurrent() && v == _pose) return;
    // The root first, following the enter bone so the collider's local +Z runs along the
    // axis; then each bone once.
    const Quaternion rootRotation = math::LookRotation(v.EnterRotation * math::Up, math::Up);
    const Vector3 middlePosition = (v.EnterPosition + v.ExitPosition) * 0.5f;
    const Quaternion middleRotation = math::Slerp(v.EnterRotation, v.ExitRotation, 0.5f);
    Transform* root = transform();
    root->SetPositionAndRotation(v.EnterPosition, rootRotation);
    if (RootIsRigid()) {
        // A rigid root: the bones' local poses are plain rotations back into its frame, no
        // matrix inverse needed.
        const Quaternion back = glm::conjugate(glm::normalize(rootRotation));
        _enter->SetLocalPositionAndRotation(Vector3(0), back * v.EnterRotation);
        _middle->SetLocalPositionAndRotation(back * (middlePosition - v.EnterPosition), back * middleRotation);
        _exit->SetLocalPositionAndRotation(back * (v.ExitPosition - v.EnterPosition), back * v.ExitRotation);
    } else {
        _enter->SetPositionAndRotation(v.EnterPosition, v.EnterRotation);
        _middle->SetPositionAndRotation(middlePosition, middleRotation);
        _exit->SetPositionAndRotation(v.ExitPosition, v.ExitRotation);
    }
    _pose = v;
    _enterVersion = _enter->version();
    _exitVersion = _exit->version();
    _poseKnown = true;
    if (auto* box = _collider.Get()) {
        const float length = std::max(0.0f, 0.99f * math::Distance(v.ExitPosition, v.EnterPosition));
        const Vector3 size = box->size();
        box->SetSize({size.x, size.y, length});
        box->SetCenter({0, 0, length * 0.5f});
    }
}

TubeScale TubeSegment::Scale() const {
    return {_enter->localScale(), _middle->localScale(), _exit->localScale()};
}

void TubeSegment::SetScale(const TubeScale& value) {
    _enter->SetLocalScale(value.EnterScale);
    _middle->SetLocalScale(value.MiddleScale);
    _exit->SetLocalScale(value.ExitScale);
}

float TubeSegment::Length() const {
    if (PoseCurrent()) return engine::math::Distance(_pose.ExitPosition, _pose.EnterPosition);
    return engine::math::Distance(_exit->position(), _enter->position());
}

bool TubeSegment::IsStreched() const { return Length() >= _strechedDistance - _comparisonError; }

bool TubeSegment::IsCompressed() const { return Length() <= _compressedDistance + _comparisonError; }

bool TubeSegment::CanMove() const {
    for (const TubeSegment* s = this; s; s = s->Previous())
        if (!s->IsStreched()) return true;
    return false;
}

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
