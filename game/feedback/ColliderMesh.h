#pragma once
// Fits the rounded box of the MeshFilter on this object to a box collider along the chosen
// axes: those take the collider's size, and, when this object is a child of the collider's,
// its centre. The other axes keep the content's size and position, so a wall can stand on
// the ground at a height of its own while levels resize only its collider.
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Component.h"

class ColliderMesh : public engine::Component {
public:
    void Awake() override;
    void Reflect(engine::FieldVisitor& v) override;

    // Rebuilds the mesh from the collider as it is now; false (after a logged error) when
    // the collider or a rounded-box MeshFilter is missing.
    bool Fit();

private:
    engine::Ref<engine::BoxCollider> _collider;
    // 1 for each axis taken from the collider, 0 for one the content keeps.
    engine::Vector3 _fitAxes{1, 1, 1};
};
