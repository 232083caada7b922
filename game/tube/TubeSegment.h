#pragma once
// One piece of a tube's body: a skinned mesh over three bones (tail end, middle, head end)
// and a box collider along its axis. The axis is the local up of the end bones.
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "game/tube/TubePosition.h"
#include "game/tube/TubeScale.h"

class Tube;

class TubeSegment : public engine::Component {
public:
    engine::Event<TubeSegment*> Clicked;
    engine::Event<const engine::Collision&> Collided;
    engine::Event<engine::Collider*> Triggered;
    engine::Event<engine::Collider*> ExitedTrigger;

    // Tolerance of the stretched / compressed tests.
    static constexpr float _comparisonError = 0.1f;

    void Init(engine::MaterialPtr material);
    void SetMaterial(engine::MaterialPtr material);
    void SetMaterialToStandart();
    const engine::MaterialPtr& StandartMaterial() const { return _standartMaterial; }

    TubePosition Position() const;
    void SetPosition(const TubePosition& value);
    TubeScale Scale() const;
    void SetScale(const TubeScale& value);

    float StrechedDistance() const { return _strechedDistance; }
    float CompressedDistance() const { return _compressedDistance; }
    // Distance between the exit and enter bones.
    float Length() const;
    bool IsStreched() const;
    bool IsCompressed() const;
    // True at the first segment from here towards the tail that is not stretched.
    bool CanMove() const;
    // Keeps the enter pose and exit rotation; puts the exit a full stretch along the enter up.
    void Strech();

    TubeSegment* Next() const { return _next.Get(); }
    void SetNext(TubeSegment* segment) { _next.Reset(segment); }
    TubeSegment* Previous() const { return _previous.Get(); }
    void SetPrevious(TubeSegment* segment) { _previous.Reset(segment); }
    Tube* Parent() const;
    void SetParent(Tube* tube);

    engine::Transform* EnterBone() const { return _enter.Get(); }
    engine::Transform* MiddleBone() const { return _middle.Get(); }
    engine::Transform* ExitBone() const { return _exit.Get(); }
    engine::BoxCollider* Collider() const { return _collider.Get(); }
    engine::SkinnedMeshRenderer* Renderer() const { return _renderer.Get(); }

    void Awake() override;
    void OnMouseDown() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    engine::Ref<engine::Transform> _enter;
    engine::Ref<engine::Transform> _middle;
    engine::Ref<engine::Transform> _exit;
    engine::Ref<engine::BoxCollider> _collider;
    engine::Ref<engine::SkinnedMeshRenderer> _renderer;
    float _strechedDistance = 0.375f;
    float _compressedDistance = 0.1f;
    engine::Ref<TubeSegment> _next;
    engine::Ref<TubeSegment> _previous;
    engine::Ref<Tube> _parent;
    engine::MaterialPtr _standartMaterial;
    // The pose last set through SetPosition, valid while no bone has moved since: reading it
    // back costs nothing, and setting the same pose again places nothing.
    TubePosition _pose;
    std::uint64_t _enterVersion = 0, _exitVersion = 0;
    bool _poseKnown = false;
    bool PoseCurrent() const;
    bool PoseCurrent(const engine::Transform* enter, const engine::Transform* exit) const;
    // True when the root and everything above it are unscaled and the bones hang right under
    // it, so bone poses can be set locally with rotations alone.
    bool RootIsRigid() const;
    mutable std::uint64_t _rigidParentVersion = 0, _rigidHierarchyVersion = 0;
    mutable bool _rigidKnown = false;
    mutable bool _parentRigid = false;
    // The root rotation follows from the enter rotation alone; kept with the one it came from.
    engine::Quaternion _rootFor{1, 0, 0, 0}, _rootRotation{1, 0, 0, 0};
    bool _rootKnown = false;
    // The root's and the tube's versions right after the last placement: unchanged, nothing
    // else moved, scaled or re-parented them since.
    std::uint64_t _rootVersion = 0, _tubeVersion = 0;
    engine::Quaternion _middleRotation{1, 0, 0, 0};
    // The bones' local poses as last set hold under a rigid root (see RootIsRigid).
    bool _bonesLocal = false;
};
