#pragma once
// The short text form levels are written in, and its translation into the level template
// the game loads. A source is a legend and a map of the board's inside (14 columns by 22
// rows of half-unit cells; the border walls are always there):
//
//   ; a comment
//   R: up            tube R (red) starts here, heading up; r is its exit, entered upwards
//   r: up
//   1: bar right ccw a turning bar whose pivot is this cell, pointing right, turning anticlockwise
//   2: block vertical a sliding block moving up and down (horizontal: left and right)
//   3: bridge up     a bridge whose deck runs up the screen (its first end at the bottom)
//   map:
//   ..............   '#' wall, '.' floor, '$' coin, R B O G V tubes, r b o g v their exits,
//   ...              1-9 the legend's mechanics
//
// Walls are merged into as few boxes as the map allows. The tube-exit pairs follow the order
// of the tubes' legend lines.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class LevelMap {
public:
    static constexpr int Columns = 14;
    static constexpr int Rows = 22;
    static constexpr double Cell = 0.5;

    struct Error {
        int line = 0;    // 1-based; 0 when the fault is the whole source's
        int column = 0;  // 1-based; 0 when the fault is the whole line's
        std::string message;
        // "line 4, column 7: ..." as the tool prints it.
        std::string Text() const;
    };

    // Faults a run reports at most (the last place then says more follow).
    static constexpr std::size_t MaxErrors = 20;

    // Builds the level template named `name` from `source`; on a malformed source returns
    // false with its faults in `errors` (in the order of the source, at most `cap`) and
    // leaves `level` alone.
    static bool Compile(const std::string& source, const std::string& name, nlohmann::ordered_json& level,
                        std::vector<Error>& errors, std::size_t cap = MaxErrors);
    // The same with only the first fault.
    static bool Compile(const std::string& source, const std::string& name, nlohmann::ordered_json& level, Error& error);
    // The template as it is checked in: two-space indents and a final newline.
    static std::string Dump(const nlohmann::ordered_json& level);
};
