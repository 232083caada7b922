#include "game/tube/BoardEdges.h"

#include "engine/base/FieldVisitor.h"
#include "engine/base/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

TUBULA_REGISTER_COMPONENT(BoardEdges)

using engine::Vector3;

bool BoardEdges::BoardBounds(engine::Bounds& out) const {
    auto* filter = gameObject()->GetComponent<engine::MeshFilter>();
    if (!filter || !filter->mesh()) return false;
    const engine::Bounds local = filter->mesh()->bounds();
    const Vector3 scale = transform()->lossyScale();
    const Vector3 centre = transform()->TransformPoint(local.center());
    out = engine::Bounds::FromCenterExtents(centre, local.extents() * scale);
    return true;
}

void BoardEdges::Awake() {
    engine::Bounds board;
    if (!BoardBounds(board)) {
        engine::LogError("BoardEdges on '", gameObject()->name(), "': needs a MeshFilter with a mesh");
        return;
    }
    // The play plane is XY and the camera looks along +Z: "up" from the board is -Z.
    const float top = board.min.z;
    const float depthCentre = top - _height * 0.5f + 0.5f * (board.max.z - top);
    const float depth = _height + (board.max.z - top);
    const Vector3 c = board.center(), e = board.extents();
    const float t = _thickness;
    struct Side {
        Vector3 centre, size;
    };
    // Left and right run the full height plus the corners; top and bottom span the width.
    const Side sides[] = {
        {{board.min.x - t * 0.5f, c.y, depthCentre}, {t, 2.0f * (e.y + t), depth}},
        {{board.max.x + t * 0.5f, c.y, depthCentre}, {t, 2.0f * (e.y + t), depth}},
        {{c.x, board.min.y - t * 0.5f, depthCentre}, {2.0f * e.x, t, depth}},
        {{c.x, board.max.y + t * 0.5f, depthCentre}, {2.0f * e.x, t, depth}},
    };
    const Vector3 scale = transform()->lossyScale();
    for (const Side& side : sides) {
        auto* go = engine::GameObject::Create(EdgeObjectName, transform());
        go->SetLayer(_layer);
        go->transform()->SetPosition(side.centre);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize(side.size / scale);
        _edges.emplace_back(box);
    }
}

std::vector<engine::BoxCollider*> BoardEdges::Edges() const {
    std::vector<engine::BoxCollider*> edges;
    for (const auto& edge : _edges)
        if (edge) edges.push_back(edge.Get());
    return edges;
}

bool BoardEdges::IsEdge(const engine::Collider& collider) {
    const engine::Transform* parent = collider.transform()->parent();
    return collider.gameObject()->name() == EdgeObjectName && parent && parent->gameObject()->GetComponent<BoardEdges>();
}

void BoardEdges::Reflect(engine::FieldVisitor& v) {
    v.Field("_thickness", _thickness);
    v.Field("_height", _height);
    v.Field("_layer", _layer);
}
