#pragma once
// Walls round the board: on waking, four solid boxes on the obstacle layer are laid just
// outside the rim of the board's mesh (the MeshFilter on this object), so a head steered at
// the edge stops and is pushed back exactly as at a wall, on every level whatever walls its
// content draws. The boxes are invisible and tall enough to stop a head riding a bridge.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Component.h"
#include "game/tube/LayersIds.h"

class BoardEdges : public engine::Component {
public:
    static constexpr const char* EdgeObjectName = "BoardEdge";

    void Awake() override;
    void Reflect(engine::FieldVisitor& v) override;

    // The board's rectangle in world units (its mesh's box where the object stands); false
    // without a mesh.
    bool BoardBounds(engine::Bounds& out) const;
    // The edge colliders laid (empty before waking or without a mesh).
    std::vector<engine::BoxCollider*> Edges() const;
    // True for a collider this component laid: the camera frames the board, not these.
    static bool IsEdge(const engine::Collider& collider);

private:
    float _thickness = 1.0f;  // how far each box reaches out from the rim
    float _height = 5.0f;     // from the board's top towards the camera, over bridge decks
    int _layer = Corvanta::Utils::LayersIds::Obstacles;  // the layer walls sit on
    std::vector<engine::Ref<engine::BoxCollider>> _edges;
};
