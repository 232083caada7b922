#pragma once
// A level being drawn in the editor: the board's 14 by 22 cells and what stands on each, as
// the level text form writes it (see the tools' LevelMap: '#' wall, '$' coin, R B O G V tubes
// with their exits r b o g v, 1-9 bridges, blocks and bars with their settings in a legend).
// It turns into that text and back, so a draft is kept in storage as the text itself.
#include <array>
#include <map>
#include <string>
#include <vector>

class LevelDraft {
public:
    static constexpr int Columns = 14;
    static constexpr int Rows = 22;
    static constexpr const char* Tubes = "RBOGV";
    static constexpr int Mechanics = 9;

    enum class Tool { Wall, Coin, Tube, Exit, Bridge, Block, Bar, Turn, Erase };
    enum class Heading { Up, Right, Down, Left };

    LevelDraft();

    char At(int row, int column) const { return _cells[row][column]; }
    // The heading of the tube, exit, bridge or bar on this cell (Up for anything else).
    Heading HeadingAt(int row, int column) const;
    // "bridge", "block" or "bar" for a mechanic's cell, "" for anything else.
    std::string KindAt(int row, int column) const;
    bool VerticalAt(int row, int column) const;
    bool Inside(int row, int column) const { return row >= 0 && row < Rows && column >= 0 && column < Columns; }

    // Puts `tool` on the cell; a tube or an exit of `colour` (0..4) moves there if it stood
    // elsewhere. Turn turns what stands there a quarter clockwise (a block switches its axis,
    // a bar turns and flips its sense on the way round). False when nothing changed.
    bool Apply(Tool tool, int row, int column, int colour = 0);
    void Clear();
    bool Empty() const;

    // The level text form; FromText reads what ToText wrote (false, draft unchanged, when the
    // text is not in that form).
    std::string ToText() const;
    bool FromText(const std::string& text);

    static const char* HeadingWord(Heading heading);

private:
    struct Setting {
        Heading heading = Heading::Up;
        std::string kind;      // bridge, block, bar (mechanics only)
        bool vertical = false;  // a block's axis
        bool clockwise = false; // a bar's sense
    };

    void EraseAt(int row, int column);
    void PlaceUnique(char symbol, int row, int column);
    char FreeMechanic() const;

    std::array<std::array<char, Columns>, Rows> _cells;
    std::map<char, Setting> _settings;  // by symbol
    std::vector<char> _order;           // legend order: the order things were placed
};
