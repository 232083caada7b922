#pragma once
// A level's layout on the board's grid (14 columns by 22 rows of half-unit cells, the border
// outside them): walls, coins, tube starts and exits with their headings, and the mechanics.
// Read back from any level template (hand-written ones included, their objects snapped to the
// cell they stand in), written out as a level source (LevelMap's text form), and turned by the
// board's symmetries. The generator builds candidates as layouts; the similarity score and the
// catalogue checks compare them.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class LevelLayout {
public:
    static constexpr int Columns = 14;
    static constexpr int Rows = 22;

    enum class Heading { Up, Down, Left, Right };
    enum class Kind { Bridge, Block, Bar };
    // The four turns and mirrors that keep a 14 by 22 board's shape (a quarter turn does not).
    enum class Symmetry { Identity, MirrorLeftRight, MirrorUpDown, HalfTurn };
    static constexpr Symmetry Symmetries[] = {Symmetry::Identity, Symmetry::MirrorLeftRight, Symmetry::MirrorUpDown,
                                             Symmetry::HalfTurn};

    struct Endpoint {
        char tube = 'R';  // R B O G V; an exit carries its tube's letter
        int column = 0, row = 0;
        Heading heading = Heading::Up;
    };
    struct Mechanic {
        Kind kind = Kind::Bridge;
        int column = 0, row = 0;
        // A bridge's deck and a bar's arm point this way; a block slides along it (Left and
        // Right: horizontally, Up and Down: vertically).
        Heading direction = Heading::Up;
        bool clockwise = false;  // bars only
    };

    // Rows strings of Columns cells: '#' wall, '.' floor, '$' coin.
    std::vector<std::string> cells = std::vector<std::string>(Rows, std::string(Columns, '.'));
    std::vector<Endpoint> tubes;  // in the level's pairing order
    std::vector<Endpoint> exits;  // exits[i] belongs to tubes[i]
    std::vector<Mechanic> mechanics;

    // The layout of a level template (the JSON the game loads).
    static LevelLayout FromTemplate(const nlohmann::ordered_json& level);
    // The level source that compiles to this layout, `comment` as its first line.
    std::string Source(const std::string& comment) const;
    LevelLayout Transformed(Symmetry symmetry) const;

    bool Wall(int column, int row) const;
    int Coins() const;
    int Count(Kind kind) const;
    int InnerWalls() const;
    // The shortest walk in cells from each tube's start to its exit, walls in the way, the
    // mechanics not (they move or carry); -1 when walls cut the exit off.
    std::vector<int> PathLengths() const;
    // Walking distances in cells from a cell over floor, coins and bridges (walls block),
    // indexed row * Columns + column; -1 where it cannot go.
    std::vector<int> Distances(int column, int row) const;
    // Cells a head can reach from some tube's start through room a head fits in: free 2 by 2
    // blocks of cells, one unit square (bridges carry it over walls).
    std::vector<std::string> Reachable() const;

    static const char* Name(Heading heading);
    static const char* Name(Kind kind);
};
