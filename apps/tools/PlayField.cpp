#include "apps/tools/PlayField.h"

#include <algorithm>
#include <cmath>
#include <queue>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "game/core/Level.h"
#include "game/tube/LayersIds.h"
#include "game/tube/Tube.h"
#include "game/tube/TubeHead.h"
#include "game/tube/TubeMovement.h"
#include "game/tube/TubeSegment.h"

using engine::Vector2;
using engine::Vector3;
using Corvanta::Utils::LayersIds;

void PlayField::LevelBounds(const Level& level, float margin, Vector2& min, Vector2& max) {
    // Starts inside out so that the first collider sets both corners; the margin goes on once,
    // after the loop.
    min = Vector2(1e9f, 1e9f);
    max = Vector2(-1e9f, -1e9f);
    for (auto* collider : level.gameObject()->GetComponentsInChildren<engine::Collider>()) {
        if (collider->gameObject()->layer() == LayersIds::Ground) continue;
        const auto b = collider->bounds();
        min = Vector2(std::min(min.x, b.min.x), std::min(min.y, b.min.y));
        max = Vector2(std::max(max.x, b.max.x), std::max(max.y, b.max.y));
    }
    min = min - Vector2(margin, margin);
    max = max + Vector2(margin, margin);
}

namespace {

// The head's solid sphere (0.3) plus a little slack for steering error.
constexpr float kBlockedRadius = 0.4f;
// Cells this close to a blocked cell cost more, so paths keep to the middle of corridors.
constexpr float kClearance = 0.5f;
constexpr float kPenaltyPerUnit = 3.0f;
constexpr float kBlockedCost = 100.0f;
// Own segments nearer the head than this never stop it.
constexpr int kExemptOwnSegments = 6;

// Bridges are left out of the mask, so a deck's own collider blocks neither the tube riding it nor
// the one passing beneath.
constexpr int kHitMask = (1 << LayersIds::Obstacles) | (1 << LayersIds::Tubes) | (1 << LayersIds::Interactables);
constexpr int kBridgesMask = 1 << LayersIds::Bridges;
// Where the downward look for a bridge starts; how far above the floor (z = 0) its surface
// must be to lift a tube at all, and to leave room for another tube beneath it.
constexpr float kAboveEverything = -20.0f;
constexpr float kRaisedAboveFloor = -0.3f;
constexpr float kRoomBeneath = -1.75f;
constexpr int kGroundMask = (1 << LayersIds::Ground) | (1 << LayersIds::Bridges);

// Whether touching `collider` would stop `tube`'s head.
bool Stops(const Tube& tube, engine::Collider& collider) {
    engine::GameObject* go = collider.gameObject();
    if (go->layer() == LayersIds::Obstacles || go->layer() == LayersIds::Interactables) return true;
    if (auto* head = go->GetComponent<TubeHead>()) return head->Parent() != &tube;
    auto* segment = go->GetComponent<TubeSegment>();
    if (!segment) return false;
    if (segment->Parent() != &tube) return true;
    const auto segments = tube.Movement()->Segments();
    const auto it = std::find(segments.begin(), segments.end(), segment);
    // Counted from the front of the list: the tube's own segment 5 lets the head through, segment
    // 6 stops it. A segment no longer in the list stops nothing.
    return it != segments.end() && it - segments.begin() >= kExemptOwnSegments;
}

}  // namespace

float PlayField::Clearance(const Tube& tube, const Vector3& centre, float upTo) {
    const auto touches = [&](float gap) {
        for (engine::Collider* collider : engine::Physics::OverlapSphere(centre, HeadRadius + gap, kHitMask,
                                                                         engine::QueryTriggerInteraction::Ignore))
            if (Stops(tube, *collider)) return true;
        return false;
    };
    if (!touches(upTo)) return upTo;
    float free = 0.0f, hit = upTo;
    if (touches(0.0f)) return 0.0f;
    while (hit - free > 0.01f) {
        const float mid = 0.5f * (free + hit);
        (touches(mid) ? hit : free) = mid;
    }
    return free;
}

PlayField::PlayField(const Tube& tube, Vector2 min, Vector2 max) : _min(min) {
    // Rounded up so the far edge is covered: a box 10.1 wide gives 80.8, so 81 cells. At least one
    // cell each way keeps the clamps and divisions in FindPath valid.
    _width = std::max(1, static_cast<int>(std::ceil((max.x - min.x) / CellSize)));
    _height = std::max(1, static_cast<int>(std::ceil((max.y - min.y) / CellSize)));
    const std::size_t cells = static_cast<std::size_t>(_width * _height);
    // Two layers: the floor, and the raised lanes of bridges (ramps and decks). A cell off a
    // bridge is on the floor only, a ramp on the raised layer only, and a deck on both: a
    // tube may ride it or pass beneath it.
    _blocked.assign(2 * cells, true);
    _kind.assign(cells, Kind::Floor);
    const float depth = -TubeMovement::Height;
    const auto stopsAt = [&tube](const Vector3& centre) {
        for (engine::Collider* collider :
             engine::Physics::OverlapSphere(centre, kBlockedRadius, kHitMask, engine::QueryTriggerInteraction::Ignore))
            if (Stops(tube, *collider)) return true;
        return false;
    };
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            const Vector2 c = CentreOf(x, y);
            const Vector3 centre(c.x, c.y, depth);
            const auto i = static_cast<std::size_t>(Index(x, y));
            const bool noGround = !engine::Physics::Raycast(centre, Vector3(0, 0, 1), 5.0f, kGroundMask,
                                                            engine::QueryTriggerInteraction::Ignore);
            engine::RaycastHit surface;
            // Height above the floor is negative z, so the ray runs from z = -20 down to the floor
            // and reports the topmost bridge surface. A surface at z = -1 makes the cell a ramp,
            // one at -2 a deck, and one at -0.2 leaves it plain floor.
            const bool raised = engine::Physics::Raycast(Vector3(c.x, c.y, kAboveEverything), Vector3(0, 0, 1), surface,
                                                         -kAboveEverything, kBridgesMask,
                                                         engine::QueryTriggerInteraction::Ignore) &&
                                surface.point.z < kRaisedAboveFloor;
            if (raised) _kind[i] = surface.point.z < kRoomBeneath ? Kind::Deck : Kind::Ramp;
            // Layers a cell does not have keep the initial true: the raised layer of a floor cell
            // and the floor layer of a ramp. IsBlocked and the clearance pass both count on that.
            if (_kind[i] != Kind::Ramp) _blocked[i] = noGround || stopsAt(centre);
            if (raised) _blocked[cells + i] = stopsAt(Vector3(c.x, c.y, surface.point.z - TubeMovement::Height));
        }
    }
    ComputeClearance();
}

void PlayField::ComputeClearance() {
    // Breadth-first distance (in cells) from the nearest blocked cell of the same layer, up to
    // the clearance.
    const int reach = static_cast<int>(std::ceil(kClearance / CellSize));
    const std::size_t cells = static_cast<std::size_t>(_width * _height);
    // One more than the reach marks a cell that the search never touched, which then gets no
    // penalty.
    std::vector<int> distance(_blocked.size(), reach + 1);
    std::queue<int> open;
    for (std::size_t i = 0; i < _blocked.size(); ++i)
        if (_blocked[i]) {
            distance[i] = 0;
            open.push(static_cast<int>(i));
        }
    while (!open.empty()) {
        const int i = open.front();
        open.pop();
        const int layer = i / static_cast<int>(cells), cell = i % static_cast<int>(cells);
        const int x = cell % _width, y = cell / _width;
        // Cells at the full reach are not expanded, so the search stops four cells out (0.5 /
        // 0.125).
        if (distance[static_cast<std::size_t>(i)] >= reach) continue;
        const int next[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& n : next) {
            const int nx = x + n[0], ny = y + n[1];
            if (nx < 0 || ny < 0 || nx >= _width || ny >= _height) continue;
            // Neighbours stay in the same layer, so a wall on the floor does not make the deck
            // above it dearer.
            const auto j = static_cast<std::size_t>(layer) * cells + static_cast<std::size_t>(Index(nx, ny));
            if (distance[j] > distance[static_cast<std::size_t>(i)] + 1) {
                distance[j] = distance[static_cast<std::size_t>(i)] + 1;
                open.push(static_cast<int>(j));
            }
        }
    }
    _penalty.assign(_blocked.size(), 0.0f);
    // The penalty falls off in a line: one cell from a blocked one it is (0.5 - 0.125) * 3 =
    // 1.125, and four cells away it reaches 0.
    for (std::size_t i = 0; i < _blocked.size(); ++i) {
        if (_blocked[i])
            _penalty[i] = kBlockedCost;
        else if (distance[i] <= reach)
            _penalty[i] = (kClearance - static_cast<float>(distance[i]) * CellSize) * kPenaltyPerUnit;
    }
}

// The two circles touch at the head, one on each side, so `facing` must have unit length to put
// their centres one radius away. Shrinking them by 5% keeps their rims, which the head can just
// follow, open. Each call replaces the discs of the one before, and they apply to both layers
// alike.
void PlayField::BlockTurningCircles(const Vector2& position, const Vector2& facing, float radius) {
    _turnBlocked.assign(static_cast<std::size_t>(_width * _height), false);
    const Vector2 side(-facing.y, facing.x);
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) {
            const Vector2 c = CentreOf(x, y);
            for (float sign : {1.0f, -1.0f}) {
                const Vector2 centre = position + side * (sign * radius);
                if (std::hypot(c.x - centre.x, c.y - centre.y) < radius * 0.95f)
                    _turnBlocked[static_cast<std::size_t>(Index(x, y))] = true;
            }
        }
}

bool PlayField::CellOf(const Vector2& p, int& x, int& y) const {
    // Floor, not a plain cast, which would round towards zero and take a point just left of the
    // field (-0.4 cells) for column 0. Both indices are written even when the result is false;
    // FindPath clamps them for a start outside.
    x = static_cast<int>(std::floor((p.x - _min.x) / CellSize));
    y = static_cast<int>(std::floor((p.y - _min.y) / CellSize));
    return x >= 0 && y >= 0 && x < _width && y < _height;
}

Vector2 PlayField::CentreOf(int x, int y) const {
    return Vector2(_min.x + (static_cast<float>(x) + 0.5f) * CellSize, _min.y + (static_cast<float>(y) + 0.5f) * CellSize);
}

bool PlayField::IsBlocked(const Vector2& point) const {
    int x, y;
    if (!CellOf(point, x, y)) return true;
    const auto i = static_cast<std::size_t>(Index(x, y));
    // Both layers must be blocked: a deck with a wall beneath it but a free top still counts as
    // open.
    return _blocked[i] && _blocked[static_cast<std::size_t>(_width * _height) + i];
}

std::vector<Vector2> PlayField::FindPath(const Vector2& start, const Vector2& goal, bool startRaised) const {
    int sx, sy, gx, gy;
    if (!CellOf(goal, gx, gy)) return {};
    // A head pushed past the edge plans from the nearest cell inside.
    CellOf(start, sx, sy);
    sx = std::clamp(sx, 0, _width - 1);
    sy = std::clamp(sy, 0, _height - 1);
    const int cells = _width * _height;
    const int startCell = Index(sx, sy), goalCell = Index(gx, gy);
    const Kind startKind = _kind[static_cast<std::size_t>(startCell)];
    // `startRaised` matters only on a deck; a ramp has just the raised layer and a floor cell just
    // the lower one.
    const int startLayer = startKind == Kind::Ramp || (startKind == Kind::Deck && startRaised) ? 1 : 0;
    const int startIndex = startLayer * cells + startCell;
    std::vector<float> cost(_blocked.size(), std::numeric_limits<float>::infinity());
    std::vector<int> from(_blocked.size(), -1);
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    // Straight-line distance never exceeds the true cost, since a step costs at least its own
    // length. That is why the first goal cell taken from the queue, on either layer, ends the
    // search.
    const auto heuristic = [&](int x, int y) { return CellSize * std::hypot(float(x - gx), float(y - gy)); };
    cost[static_cast<std::size_t>(startIndex)] = 0;
    open.push({heuristic(sx, sy), startIndex});
    int reached = -1;
    while (!open.empty()) {
        const auto [estimate, i] = open.top();
        open.pop();
        const int layer = i / cells, cell = i % cells;
        if (cell == goalCell) {
            reached = i;
            break;
        }
        const int x = cell % _width, y = cell / _width;
        const float here = cost[static_cast<std::size_t>(i)];
        // A cell is queued again whenever a cheaper way to it turns up. The older entry still
        // carries the higher estimate and is dropped here; the small tolerance absorbs float
        // rounding.
        if (estimate > here + heuristic(x, y) + 1e-4f) continue;  // a stale entry
        const Kind kind = _kind[static_cast<std::size_t>(cell)];
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (!dx && !dy) continue;
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= _width || ny >= _height) continue;
                const int nextCell = Index(nx, ny);
                const Kind nextKind = _kind[static_cast<std::size_t>(nextCell)];
                // Layers change only at a ramp's foot: up from the floor onto a ramp, or down.
                int nextLayer = layer;
                if (nextKind == Kind::Ramp) {
                    if (layer == 0 && kind != Kind::Floor) continue;  // no climbing from beneath a deck
                    nextLayer = 1;
                } else if (nextKind == Kind::Floor) {
                    if (layer == 1 && kind != Kind::Ramp) continue;  // no stepping off a deck's side
                    nextLayer = 0;
                }
                // A deck cell keeps the current layer: entered from the floor it is passed
                // beneath, entered from a ramp it is ridden.
                const auto j = static_cast<std::size_t>(nextLayer * cells + nextCell);
                const float step = CellSize * ((dx && dy) ? 1.41421356f : 1.0f);
                const bool turnBlocked = !_turnBlocked.empty() && _turnBlocked[static_cast<std::size_t>(nextCell)];
                // The penalty is multiplied by the step length, so it is a price per unit
                // travelled. A straight step costs 0.125 in the open, about 0.27 right beside a
                // wall and about 12.6 into a blocked cell.
                const float next = here + step + (turnBlocked ? kBlockedCost : _penalty[j]) * step;
                if (next < cost[j]) {
                    cost[j] = next;
                    from[j] = i;
                    open.push({next + heuristic(nx, ny), static_cast<int>(j)});
                }
            }
        }
    }
    if (reached < 0) return {};
    // Built backwards from the exact goal. The centres of the goal and start cells are left out in
    // favour of the real points, so a start and goal in the same cell give just those two.
    std::vector<Vector2> path{goal};
    for (int i = from[static_cast<std::size_t>(reached)]; i >= 0 && i != startIndex; i = from[static_cast<std::size_t>(i)]) {
        const int cell = i % cells;
        path.push_back(CentreOf(cell % _width, cell / _width));
    }
    path.push_back(start);
    std::reverse(path.begin(), path.end());
    return path;
}
