#include "apps/tools/LevelMap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>

namespace {

using Json = nlohmann::ordered_json;

// Shared depth of walls, tubes, exits, blocks, bars and coins; the bridges (0) and the ground
// (0.5) are placed at their own depths.
constexpr double kTubeZ = -1.25;
// A letter's position here is its index in kColourNames, so both lists must keep the same order
// and length: 'O' is at 2, which gives "Orange".
constexpr const char* kTubeColours = "RBOGV";
const std::array<const char*, 5> kColourNames = {"Red", "Blue", "Orange", "Green", "Violet"};

// A whole number is written without a fraction, as the hand-written levels have them.
Json Num(double v) {
    // The size limit keeps the cast within the integer's range. 11.0 is written as 11, while -3.75
    // stays a fraction.
    if (v == std::floor(v) && std::abs(v) < 1e9) return static_cast<long long>(v);
    return v;
}

Json Vec(double x, double y, double z) { return Json::array({Num(x), Num(y), Num(z)}); }

// The board's inside runs from (-3.5, 5.5) at the top left; cells are half a unit.
double CellX(int column) { return -3.5 + LevelMap::Cell * (column + 0.5); }
// Rows count downwards while y grows upwards, hence the minus: row 0 has its centre at 5.25, row 1
// at 4.75.
double CellY(int row) { return 5.5 - LevelMap::Cell * (row + 0.5); }

std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Table and validator in one: the legend check rejects a word that gives no value, and the tube
// and exit output later dereferences the result without a test.
std::optional<Json> HeadingRotation(const std::string& word) {
    if (word == "up") return Vec(270, 0, 0);
    if (word == "down") return Vec(90, 180, 0);
    if (word == "right") return Vec(0, 90, 270);
    if (word == "left") return Vec(0, 270, 90);
    return std::nullopt;
}

// Turn about the board's normal that points a prefab's local up (bars) or local X (bridges)
// the given way.
std::optional<double> UpTurn(const std::string& word) {
    // Degrees counted counter-clockwise from "up"; XTurn counts the same way but from "right", so
    // the same word gives different angles in the two, such as 90 here and 180 there for "left".
    if (word == "up") return 0;
    if (word == "left") return 90;
    if (word == "down") return 180;
    if (word == "right") return -90;
    return std::nullopt;
}
std::optional<double> XTurn(const std::string& word) {
    if (word == "right") return 0;
    if (word == "up") return 90;
    if (word == "left") return 180;
    if (word == "down") return 270;
    return std::nullopt;
}

struct Legend {
    int line = 0;
    int column = 0;  // where the value starts
    std::vector<std::string> words;
    int row = -1, col = -1;  // where the map places it
    bool faulted = false;    // its value was wrong (and reported)
};

// x and y are the centre, w and h the full size: the left border at x -3.75 with width 0.5 ends
// exactly at the board's edge, -3.5.
Json Wall(const std::string& name, double x, double y, double w, double h) {
    Json wall;
    wall["prefab"] = "prefabs/wall.json";
    wall["name"] = name;
    wall["overrides"] = {{"box.size", Vec(w, h, 2)}};
    wall["transform"] = {{"position", Vec(x, y, kTubeZ)}};
    return wall;
}

Json Placed(const std::string& prefab, const std::string& name, double x, double y, double z,
            std::optional<Json> rotation = std::nullopt) {
    Json o;
    o["prefab"] = prefab;
    o["name"] = name;
    o["transform"] = {{"position", Vec(x, y, z)}};
    // Without a rotation the key is left out altogether instead of being written as zeros.
    if (rotation) o["transform"]["rotation"] = *rotation;
    return o;
}

bool IsTube(char c) { return std::string(kTubeColours).find(c) != std::string::npos; }
// An exit is the lowercase form of its tube's letter: 'r' is shifted to 'R' and looked up among
// the tubes, so the exit letters follow from kTubeColours.
bool IsExit(char c) { return c >= 'a' && c <= 'z' && IsTube(static_cast<char>(c - 'a' + 'A')); }
bool IsMechanic(char c) { return c >= '1' && c <= '9'; }
// The argument must be a tube letter; for another character find returns npos, which is no valid
// index.
std::string ColourName(char tube) { return kColourNames[std::string(kTubeColours).find(tube)]; }
std::string Lower(std::string s) {
    // The detour through unsigned char is needed because tolower is undefined for negative char
    // values.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

std::string LevelMap::Error::Text() const {
    std::string text;
    if (line > 0) text = "line " + std::to_string(line);
    if (line > 0 && column > 0) text += ", column " + std::to_string(column);
    return text.empty() ? message : text + ": " + message;
}

bool LevelMap::Compile(const std::string& source, const std::string& name, nlohmann::ordered_json& level, Error& error) {
    std::vector<Error> errors;
    if (Compile(source, name, level, errors, 1)) return true;
    error = errors.front();
    return false;
}

bool LevelMap::Compile(const std::string& source, const std::string& name, nlohmann::ordered_json& level,
                       std::vector<Error>& errors, std::size_t cap) {
    errors.clear();
    cap = std::max<std::size_t>(cap, 1);
    // Every fault is noted, up to the cap; the checks go on past one wherever what follows
    // can still be read, so one run shows every mistake.
    const auto fail = [&](int line, int column, std::string message) {
        if (errors.size() < cap)
            errors.push_back(Error{line, column, std::move(message)});
        else if (errors.size() == cap && cap > 1)
            errors.back() = Error{0, 0, "more faults follow; the first " + std::to_string(cap - 1) + " are shown"};
        return false;
    };
    const auto full = [&] { return errors.size() >= cap; };
    std::vector<std::string> lines;
    {
        std::istringstream in(source);
        for (std::string l; std::getline(in, l);) {
            if (!l.empty() && l.back() == '\r') l.pop_back();
            lines.push_back(l);
        }
    }
    std::map<char, Legend> legend;
    std::vector<char> legendOrder;
    std::size_t i = 0;
    bool sawMap = false;
    for (; i < lines.size() && !full(); ++i) {
        const std::string t = Trim(lines[i]);
        const int line = static_cast<int>(i) + 1;
        if (t.empty() || t[0] == ';') continue;
        if (t == "map:") {
            sawMap = true;
            ++i;
            break;
        }
        const std::size_t colon = lines[i].find(':');
        const std::string key = colon == std::string::npos ? "" : Trim(lines[i].substr(0, colon));
        if (key.size() != 1) {
            fail(line, 1, "expected a legend line such as 'R: up' or the line 'map:'");
            continue;
        }
        const char c = key[0];
        if (c == '#' || c == '.' || c == '$') {
            fail(line, 1, std::string("'") + c + "' is " + (c == '#' ? "a wall" : c == '.' ? "floor" : "a coin") +
                              " and takes no legend line");
            continue;
        }
        if (!IsTube(c) && !IsExit(c) && !IsMechanic(c)) {
            fail(line, 1, std::string("'") + c + "' cannot be defined: tubes are R B O G V, exits r b o g v, mechanics 1-9");
            continue;
        }
        if (legend.count(c)) {
            fail(line, 1, std::string("'") + c + "' is defined twice (first on line " + std::to_string(legend[c].line) + ")");
            continue;
        }
        Legend entry;
        entry.line = line;
        const std::string value = lines[i].substr(colon + 1);
        const std::size_t start = value.find_first_not_of(" \t");
        entry.column = static_cast<int>(colon + 2 + (start == std::string::npos ? 0 : start));
        entry.words = Words(value);
        // A key whose value is wrong is still known to the map, so its cells raise nothing more.
        if (IsTube(c) || IsExit(c)) {
            if (entry.words.size() != 1 || !HeadingRotation(entry.words[0])) {
                fail(line, entry.column, std::string("the heading of '") + c + "' must be one of up, down, left, right");
                entry.words = {"up"};
                entry.faulted = true;
            }
        } else {
            const std::string kind = entry.words.empty() ? "" : entry.words[0];
            bool ok = true;
            if (kind == "bar") {
                if (entry.words.size() != 3 || !UpTurn(entry.words[1]) || (entry.words[2] != "cw" && entry.words[2] != "ccw"))
                    ok = fail(line, entry.column, "a bar is written 'bar DIRECTION cw|ccw' (DIRECTION: up, down, left, right)");
            } else if (kind == "block") {
                if (entry.words.size() != 2 || (entry.words[1] != "horizontal" && entry.words[1] != "vertical"))
                    ok = fail(line, entry.column, "a block is written 'block horizontal' or 'block vertical'");
            } else if (kind == "bridge") {
                if (entry.words.size() != 2 || !XTurn(entry.words[1]))
                    ok = fail(line, entry.column, "a bridge is written 'bridge DIRECTION' (up, down, left, right)");
            } else {
                ok = fail(line, entry.column, std::string("mechanic '") + c + "' must be a bar, a block or a bridge");
            }
            if (!ok) {
                entry.words = {"block", "horizontal"};
                entry.faulted = true;
            }
        }
        legend[c] = entry;
        legendOrder.push_back(c);
    }
    if (full()) return false;
    if (!sawMap) return fail(0, 0, "no 'map:' line");

    // The map: exactly Rows rows of Columns cells, nothing after it but blank lines and comments.
    // A row of the wrong width is read as far as it goes (floor beyond).
    std::vector<std::string> rows;
    std::vector<int> rowLines;
    for (; i < lines.size() && rows.size() < static_cast<std::size_t>(Rows); ++i) {
        const int line = static_cast<int>(i) + 1;
        const std::string& row = lines[i];
        const std::string trimmedRow = Trim(row);
        // Where the rows below a gap belong cannot be told: the cells go unchecked.
        if (trimmedRow.empty() || trimmedRow[0] == ';')
            return fail(line, 1, "the map needs " + std::to_string(Rows) + " rows; row " + std::to_string(rows.size() + 1) + " is empty");
        if (static_cast<int>(row.size()) != Columns)
            fail(line, std::min(static_cast<int>(row.size()), Columns) + 1,
                 "a map row is " + std::to_string(Columns) + " cells wide; this one has " + std::to_string(row.size()));
        std::string cells = row.substr(0, static_cast<std::size_t>(Columns));
        cells.resize(static_cast<std::size_t>(Columns), '.');
        rows.push_back(cells);
        rowLines.push_back(line);
    }
    if (rows.size() < static_cast<std::size_t>(Rows))
        return fail(static_cast<int>(lines.size()), 0,
                    "the map needs " + std::to_string(Rows) + " rows; the file ends after row " + std::to_string(rows.size()));
    for (; i < lines.size(); ++i) {
        const std::string t = Trim(lines[i]);
        if (!t.empty() && t[0] != ';') {
            fail(static_cast<int>(i) + 1, 1, "the map has " + std::to_string(Rows) + " rows; this line is one too many");
            break;
        }
    }
    const auto lineOf = [&](int r) { return rowLines[static_cast<std::size_t>(r)]; };

    // Every cell: known, placed once, defined in the legend.
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c) {
            const char ch = rows[r][c];
            if (ch == '#' || ch == '.' || ch == '$') continue;
            if (!IsTube(ch) && !IsExit(ch) && !IsMechanic(ch)) {
                fail(lineOf(r), c + 1, std::string("unknown map character '") + ch +
                                           "' (walls #, floor ., coins $, tubes R B O G V, exits r b o g v, mechanics 1-9)");
                continue;
            }
            auto it = legend.find(ch);
            if (it == legend.end()) {
                fail(lineOf(r), c + 1, std::string("'") + ch + "' is not in the legend" +
                                           (IsMechanic(ch) ? "" : "; give its heading, e.g. '" + std::string(1, ch) + ": up'"));
                continue;
            }
            if (it->second.row >= 0) {
                fail(lineOf(r), c + 1, std::string("'") + ch + "' is placed twice (first at line " +
                                           std::to_string(lineOf(it->second.row)) + ", column " +
                                           std::to_string(it->second.col + 1) + ")");
                continue;
            }
            it->second.row = r;
            it->second.col = c;
        }
    std::vector<char> tubes;
    for (char c : legendOrder) {
        const Legend& entry = legend[c];
        if (entry.row < 0) {
            // A line already faulted says enough.
            if (!entry.faulted) fail(entry.line, 1, std::string("'") + c + "' is in the legend but not on the map");
            continue;
        }
        if (IsTube(c)) {
            // The tube's pile of segments and its head lie ahead of its start.
            const std::string& heading = entry.words[0];
            const int dc = heading == "right" ? 1 : heading == "left" ? -1 : 0;
            const int dr = heading == "down" ? 1 : heading == "up" ? -1 : 0;
            for (int k = 1; k <= 2; ++k) {
                const int r = entry.row + dr * k, col = entry.col + dc * k;
                if (r < 0 || r >= Rows || col < 0 || col >= Columns || rows[r][col] == '#') {
                    fail(lineOf(entry.row), entry.col + 1, std::string("tube '") + c + "' faces a wall: it needs two free cells ahead (" +
                                                               heading + ")");
                    break;
                }
            }
            const char exit = static_cast<char>(c - 'A' + 'a');
            if (!legend.count(exit))
                fail(lineOf(entry.row), entry.col + 1, std::string("tube '") + c + "' has no exit '" + exit + "'");
            tubes.push_back(c);
        } else if (IsExit(c)) {
            const char tube = static_cast<char>(c - 'a' + 'A');
            if (!legend.count(tube))
                fail(lineOf(entry.row), entry.col + 1, std::string("exit '") + c + "' has no tube '" + tube + "'");
        }
    }
    if (tubes.empty()) fail(0, 0, "the map has no tube");
    if (!errors.empty()) {
        // In the source's order; faults of the whole source last.
        std::stable_sort(errors.begin(), errors.end(), [](const Error& a, const Error& b) {
            const auto key = [](const Error& e) { return std::make_pair(e.line > 0 ? e.line : 1 << 30, e.column); };
            return key(a) < key(b);
        });
        return false;
    }

    Json out;
    out["name"] = name;
    out["id"] = "root";
    Json pairs = Json::array();
    for (char t : tubes) {
        const std::string colour = ColourName(t);
        pairs.push_back({{"Tube", "#" + Lower(colour)}, {"Exit", "#exit" + colour}});
    }
    out["components"] = Json::array({{{"type", "Level"}, {"_tubesWithExits", pairs}}});
    Json children = Json::array();
    children.push_back(Placed("prefabs/ground.json", "Ground", 0, 0, 0.5));
    children.push_back(Wall("BorderLeft", -3.75, 0, 0.5, 11.0));
    children.push_back(Wall("BorderRight", 3.75, 0, 0.5, 11.0));
    children.push_back(Wall("BorderTop", 0, 5.75, 8, 0.5));
    children.push_back(Wall("BorderBottom", 0, -5.75, 8, 0.5));

    // Walls: each unused wall cell in reading order starts a box as wide as its run and as
    // tall as the rows below repeat that run.
    std::vector<std::vector<bool>> used(Rows, std::vector<bool>(Columns, false));
    const auto freeWall = [&](int r, int c) { return rows[r][c] == '#' && !used[r][c]; };
    int walls = 0;
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c) {
            if (!freeWall(r, c)) continue;
            int w = 0;
            while (c + w < Columns && freeWall(r, c + w)) ++w;
            int h = 1;
            for (; r + h < Rows; ++h) {
                bool full = true;
                for (int k = 0; k < w && full; ++k) full = freeWall(r + h, c + k);
                if (!full) break;
            }
            for (int dr = 0; dr < h; ++dr)
                for (int k = 0; k < w; ++k) used[r + dr][c + k] = true;
            const double x = (CellX(c) + CellX(c + w - 1)) / 2, y = (CellY(r) + CellY(r + h - 1)) / 2;
            children.push_back(Wall("Wall" + std::to_string(++walls), x, y, w * Cell, h * Cell));
        }

    int bridges = 0, blocks = 0, bars = 0;
    for (char c : legendOrder) {
        if (!IsMechanic(c)) continue;
        const Legend& e = legend[c];
        const double x = CellX(e.col), y = CellY(e.row);
        if (e.words[0] == "bridge") {
            children.push_back(Placed("prefabs/bridge.json", "Bridge" + std::to_string(++bridges), x, y, 0,
                                      Vec(0, 0, *XTurn(e.words[1]))));
        } else if (e.words[0] == "block") {
            children.push_back(Placed("prefabs/slidingBlock.json", "Block" + std::to_string(++blocks), x, y, kTubeZ,
                                      Vec(0, 0, e.words[1] == "vertical" ? 90 : 0)));
        } else {
            Json bar = Placed("prefabs/turningBar.json", "Bar" + std::to_string(++bars), x, y, kTubeZ, Vec(0, 0, *UpTurn(e.words[1])));
            if (e.words[2] == "cw") bar["overrides"] = {{"rotatable._isClockwise", true}};
            children.push_back(bar);
        }
    }
    for (char t : tubes) {
        const std::string colour = ColourName(t);
        const Legend& tube = legend[t];
        const Legend& exit = legend[static_cast<char>(t - 'A' + 'a')];
        Json tj;
        tj["prefab"] = "prefabs/tube.json";
        tj["id"] = Lower(colour);
        tj["name"] = "Tube" + colour;
        tj["overrides"] = {{"tube._color", colour}};
        tj["transform"] = {{"position", Vec(CellX(tube.col), CellY(tube.row), kTubeZ)},
                           {"rotation", *HeadingRotation(tube.words[0])}};
        children.push_back(tj);
        Json ej;
        ej["prefab"] = "prefabs/exit.json";
        ej["id"] = "exit" + colour;
        ej["name"] = "Exit" + colour;
        ej["transform"] = {{"position", Vec(CellX(exit.col), CellY(exit.row), kTubeZ)},
                           {"rotation", *HeadingRotation(exit.words[0])}};
        children.push_back(ej);
    }
    int coins = 0;
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c)
            if (rows[r][c] == '$')
                children.push_back(Placed("prefabs/coin.json", "Coin" + std::to_string(++coins), CellX(c), CellY(r), kTubeZ));
    out["children"] = children;
    level = std::move(out);
    return true;
}

// The indentation and the final newline are part of what level-compile compares with the files on
// disk, so a change here makes existing templates count as different until they are written again.
std::string LevelMap::Dump(const nlohmann::ordered_json& level) { return level.dump(2) + "\n"; }
