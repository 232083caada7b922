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

TubePosition TubeSegment::Position() const {
    return {_enter->position(), _enter->rotation(), _exit->position(), _exit->rotation()};
}

void TubeSegment::SetPosition(const TubePosition& v) {
    using namespace engine;
    _enter->SetPositionAndRotation(v.EnterPosition, v.EnterRotation);
    // The root follows the enter bone so the collider's local +Z runs along the axis.
    transform()->SetPositionAndRotation(v.EnterPosition, math::LookRotation(_enter->up(), math::Up));
    _enter->SetPositionAndRotation(v.EnterPosition, v.EnterRotation);
    _middle->SetPositionAndRotation((v.EnterPosition + v.ExitPosition) * 0.5f,
                                    math::Slerp(v.EnterRotation, v.ExitRotation, 0.5f));
    _exit->SetPositionAndRotation(v.ExitPosition, v.ExitRotation);
    if (auto* box = _collider.Get()) {
        const float length = std::max(0.0f, 0.99f * Length());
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

float TubeSegment::Length() const { return engine::math::Distance(_exit->position(), _enter->position()); }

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
