#include "apps/tools/BodyWatch.h"

#include <cstdio>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/Level.h"
#include "game/tube/LayersIds.h"
#include "game/tube/Tube.h"
#include "game/tube/TubeHead.h"
#include "game/tube/TubeMovement.h"
#include "game/tube/TubeSegment.h"

using engine::Vector3;
namespace math = engine::math;

namespace {
// How deep a segment's centre line may reach into a wall's box, or past the board's edge: the
// head stops on first touch, so its body never gets near this.
constexpr float kWallSlack = 0.05f;
constexpr float kBoardSlack = 0.05f;
// A point this close to the anchor's axis line and behind the tube's origin lies behind the anchor.
constexpr float kAxisBand = 0.05f;
constexpr float kBehindSlack = 0.01f;

bool InsidePlane(const engine::Bounds& b, const Vector3& p, float slack) {
    return p.x > b.min.x - slack && p.x < b.max.x + slack && p.y > b.min.y - slack && p.y < b.max.y + slack;
}
// Inside the wall's box in depth too: a tube riding a bridge deck passes high over a wall.
bool InsideBox(const engine::Bounds& b, const Vector3& p, float slack) {
    return InsidePlane(b, p, slack) && p.z > b.min.z && p.z < b.max.z;
}
}  // namespace

BodyWatch::BodyWatch(const Level& level) : _level(level) {
    for (auto* box : level.gameObject()->GetComponentsInChildren<engine::BoxCollider>()) {
        if (box->gameObject()->layer() == Corvanta::Utils::LayersIds::Obstacles && !box->isTrigger())
            _walls.push_back({box->gameObject()->name(), box->bounds()});
    }
    // The board is the drawn ground slab, not its (larger) floor collider.
    for (auto* filter : level.gameObject()->GetComponentsInChildren<engine::MeshFilter>()) {
        if (filter->gameObject()->name() != "Board" || !filter->mesh()) continue;
        const engine::Bounds local = filter->mesh()->bounds();
        const Vector3 centre = filter->transform()->position();
        _board = {centre + local.min, centre + local.max};
        _hasBoard = true;
    }
}

void BodyWatch::Check() {
    ++_frame;
    if (!_fault.empty()) return;
    char text[256];
    for (Tube* tube : _level.Tubes()) {
        // The head first: the board's edge stops it as a wall does, so its centre never
        // passes the rim (beyond which the camera need not show it).
        if (const TubeHead* head = tube->Head(); head && _hasBoard) {
            const Vector3 p = head->transform()->position();
            if (!InsidePlane(_board, p, kBoardSlack)) {
                std::snprintf(text, sizeof text, "frame %d: %s head at (%.2f, %.2f) off the board", _frame,
                              tube->gameObject()->name().c_str(), p.x, p.y);
                _fault = text;
                return;
            }
        }
        const Vector3 origin = tube->transform()->position();
        const Vector3 axis = math::Normalized(tube->transform()->forward());
        const auto segments = tube->Movement()->Segments();
        for (std::size_t i = 0; i < segments.size(); ++i) {
            const auto pose = segments[i]->Position();
            const Vector3 middle = (pose.EnterPosition + pose.ExitPosition) * 0.5f;
            for (const Vector3& p : {pose.EnterPosition, middle, pose.ExitPosition}) {
                const char* what = nullptr;
                std::string wall;
                if (_hasBoard && !InsidePlane(_board, p, kBoardSlack)) what = "off the board";
                for (const Wall& w : _walls)
                    if (!what && InsideBox(w.box, p, -kWallSlack)) {
                        what = "inside wall ";
                        wall = w.name;
                    }
                const float along = glm::dot(p - origin, axis);
                if (!what && along < -kBehindSlack && math::Magnitude((p - origin) - axis * along) < kAxisBand)
                    what = "behind its anchor";
                if (!what) continue;
                std::snprintf(text, sizeof text, "frame %d: %s segment %zu at (%.2f, %.2f) %s%s", _frame,
                              tube->gameObject()->name().c_str(), i, p.x, p.y, what, wall.c_str());
                _fault = text;
                return;
            }
        }
    }
}
