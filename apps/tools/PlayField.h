#pragma once
// A fine grid over the play plane of one level, seen from one tube: cells where that tube's
// head would touch a wall, another tube's body or its own body beyond the exempt segments
// are blocked (found by physics overlap queries), cells near them cost more, and A* finds
// the cheapest way from the head to a goal.
#include <vector>

#include "engine/base/Math.h"

class Level;
class Tube;

class PlayField {
public:
    static constexpr float CellSize = 0.125f;

    // Play-plane box around everything in `level` but the ground, with `margin`.
    static void LevelBounds(const Level& level, float margin, engine::Vector2& min, engine::Vector2& max);

    // The radius of a head's solid sphere.
    static constexpr float HeadRadius = 0.3f;
    // How far a head centred at `centre` is from touching anything that would stop `tube`
    // (walls, obstacles, other tubes, its own body beyond the exempt segments), found to a
    // hundredth; `upTo` when nothing is that near.
    static float Clearance(const Tube& tube, const engine::Vector3& centre, float upTo = 1.0f);

    // Samples the current physics scene inside [min, max] (play-plane corners) for `tube`.
    PlayField(const Tube& tube, engine::Vector2 min, engine::Vector2 max);

    // Play-plane points from start to goal (both included); empty when the goal lies
    // outside the field (a start outside is moved to the nearest cell). Blocked cells are passable only at a prohibitive cost, so a route that
    // exists is always preferred over one through a wall.
    // `startRaised`: the head rides a bridge deck (rather than passing beneath it).
    std::vector<engine::Vector2> FindPath(const engine::Vector2& start, const engine::Vector2& goal,
                                          bool startRaised = false) const;
    // Blocks the two discs of `radius` beside a head at `position` facing `facing`: the head
    // cannot turn tighter than that, so a route must not start through them.
    void BlockTurningCircles(const engine::Vector2& position, const engine::Vector2& facing, float radius);
    // Blocked on every layer the point has.
    bool IsBlocked(const engine::Vector2& point) const;

private:
    int Index(int x, int y) const { return y * _width + x; }
    bool CellOf(const engine::Vector2& p, int& x, int& y) const;
    engine::Vector2 CentreOf(int x, int y) const;
    void ComputeClearance();
    std::vector<bool> _turnBlocked;

    engine::Vector2 _min;
    int _width = 0, _height = 0;
    enum class Kind : unsigned char { Floor, Ramp, Deck };
    std::vector<Kind> _kind;
    std::vector<bool> _blocked;   // floor layer, then raised layer
    std::vector<float> _penalty;  // extra cost of entering a cell near an obstacle, per layer
};
