/*
 * Copies the chosen axes of a box collider into the description held by the MeshFilter beside it
 * and swaps in the matching mesh, on waking and whenever Fit is called.
 */
#include "game/feedback/ColliderMesh.h"

#include "engine/base/Log.h"
#include "engine/base/FieldVisitor.h"
#include "engine/render/MeshDescription.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void ColliderMesh::Awake() { Fit(); }

bool ColliderMesh::Fit() {
    const engine::BoxCollider* box = _collider.Get();
    auto* filter = gameObject()->GetComponent<engine::MeshFilter>();
    if (!box || !filter || filter->description().shape != engine::MeshShape::RoundedBox) {
        engine::LogError("ColliderMesh on '", gameObject()->name(), "': needs a box collider and a roundedBox MeshFilter");
        return false;
    }
    // A copy, so axes left out keep the filter's current size: with _fitAxes (1, 0, 1), a 4 x 2 x
    // 6 collider and a mesh 3 high give 4 x 3 x 6.
    engine::MeshDescription description = filter->description();
    engine::Vector3 position = transform()->localPosition();
    const engine::Vector3 size = box->size(), centre = box->center();
    for (int axis = 0; axis < 3; ++axis) {
        if (_fitAxes[axis] == 0) continue;
        description.size[axis] = size[axis];
        position[axis] = centre[axis];
    }
    filter->SetSharedMesh(description.SharedMesh());
    // The collider's centre is in its own object's space, which is the space of localPosition only
    // for a direct child.
    if (transform()->parent() == box->transform()) transform()->SetLocalPosition(position);
    return true;
}

void ColliderMesh::Reflect(engine::FieldVisitor& v) {
    v.Field("_collider", _collider);
    v.Field("_fitAxes", _fitAxes);
}

TUBULA_REGISTER_COMPONENT(ColliderMesh)
