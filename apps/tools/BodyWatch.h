#pragma once
// Checks, whenever asked (level-check asks after every frame), that no head of a level has
// passed the board's rim and that no segment of any tube lies off the board, inside a wall's
// box or behind its tube's anchor along the anchor's axis (where a pile that grew backwards
// or a body pulled back too far would lie).
#include <string>
#include <vector>

#include "engine/physics/Bounds.h"

class Level;

class BodyWatch {
public:
    explicit BodyWatch(const Level& level);

    // Checks the bodies now; the first fault found is kept.
    void Check();
    bool ok() const { return _fault.empty(); }
    const std::string& fault() const { return _fault; }

private:
    struct Wall {
        std::string name;
        engine::Bounds box;  // play-plane box (walls are not turned)
    };
    const Level& _level;
    engine::Bounds _board{};
    bool _hasBoard = false;
    std::vector<Wall> _walls;
    int _frame = 0;
    std::string _fault;
};
