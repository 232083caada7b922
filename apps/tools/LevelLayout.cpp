#include "apps/tools/LevelLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <map>
#include <numbers>

namespace {

using Json = nlohmann::ordered_json;

constexpr double kCell = 0.5;
constexpr double kLeft = -3.5, kTop = 5.5;  // the board's inside, top left corner
constexpr const char* kTubeColours = "RBOGV";
const std::array<const char*, 5> kColourNames = {"Red", "Blue", "Orange", "Green", "Violet"};
// A bridge's ends lie this many cells either side of its centre, along its deck.
constexpr int kBridgeReach = 5;

int ColumnOf(double x) { return std::clamp(static_cast<int>(std::floor((x - kLeft) / kCell)), 0, LevelLayout::Columns - 1); }
int RowOf(double y) { return std::clamp(static_cast<int>(std::floor((kTop - y) / kCell)), 0, LevelLayout::Rows - 1); }

std::array<double, 3> Numbers(const Json& v, std::array<double, 3> fallback) {
    if (!v.is_array()) return fallback;
    for (std::size_t i = 0; i < 3 && i < v.size(); ++i)
        if (v[i].is_number()) fallback[i] = v[i].get<double>();
    return fallback;
}

// Where a tube or exit rotated by these Euler angles (Z, then X, then Y, as the engine turns)
// points on the board: its local forward.
LevelLayout::Heading HeadingOf(const std::array<double, 3>& euler) {
    const double rad = std::numbers::pi / 180.0;
    const double ax = euler[0] * rad, ay = euler[1] * rad;
    const double y = -std::sin(ax);
    const double z = std::cos(ax);
    const double x = z * std::sin(ay);
    if (std::abs(y) >= std::abs(x)) return y >= 0 ? LevelLayout::Heading::Up : LevelLayout::Heading::Down;
    return x >= 0 ? LevelLayout::Heading::Right : LevelLayout::Heading::Left;
}

// A turn about the board's normal, in degrees, as the way it points an object's local X
// (bridges, blocks) or local up (bars).
LevelLayout::Heading XHeading(double degrees) {
    const int quarter = ((static_cast<int>(std::lround(degrees / 90.0)) % 4) + 4) % 4;
    constexpr LevelLayout::Heading order[] = {LevelLayout::Heading::Right, LevelLayout::Heading::Up,
                                              LevelLayout::Heading::Left, LevelLayout::Heading::Down};
    return order[quarter];
}
LevelLayout::Heading UpHeading(double degrees) {
    const int quarter = ((static_cast<int>(std::lround(degrees / 90.0)) % 4) + 4) % 4;
    constexpr LevelLayout::Heading order[] = {LevelLayout::Heading::Up, LevelLayout::Heading::Left,
                                              LevelLayout::Heading::Down, LevelLayout::Heading::Right};
    return order[quarter];
}

LevelLayout::Heading Mirrored(LevelLayout::Heading h, bool leftRight, bool upDown) {
    using H = LevelLayout::Heading;
    if (leftRight && (h == H::Left || h == H::Right)) return h == H::Left ? H::Right : H::Left;
    if (upDown && (h == H::Up || h == H::Down)) return h == H::Up ? H::Down : H::Up;
    return h;
}

std::pair<int, int> Step(LevelLayout::Heading h) {
    switch (h) {
        case LevelLayout::Heading::Up: return {0, -1};
        case LevelLayout::Heading::Down: return {0, 1};
        case LevelLayout::Heading::Left: return {-1, 0};
        case LevelLayout::Heading::Right: return {1, 0};
    }
    return {0, 0};
}

// The cells a bridge's deck and ramps lie over: a head crosses walls there.
std::vector<std::pair<int, int>> BridgeCells(const LevelLayout::Mechanic& m) {
    std::vector<std::pair<int, int>> cells;
    const auto [dc, dr] = Step(m.direction);
    for (int k = -kBridgeReach; k <= kBridgeReach; ++k) {
        const int c = m.column + dc * k, r = m.row + dr * k;
        if (c >= 0 && c < LevelLayout::Columns && r >= 0 && r < LevelLayout::Rows) cells.emplace_back(c, r);
    }
    return cells;
}

}  // namespace

const char* LevelLayout::Name(Heading heading) {
    switch (heading) {
        case Heading::Up: return "up";
        case Heading::Down: return "down";
        case Heading::Left: return "left";
        case Heading::Right: return "right";
    }
    return "up";
}

const char* LevelLayout::Name(Kind kind) {
    switch (kind) {
        case Kind::Bridge: return "bridge";
        case Kind::Block: return "block";
        case Kind::Bar: return "bar";
    }
    return "bridge";
}

LevelLayout LevelLayout::FromTemplate(const Json& level) {
    LevelLayout layout;
    std::map<std::string, Endpoint> byId;  // tubes and exits by their ids, paired afterwards
    const Json children = level.value("children", Json::array());
    for (const Json& child : children) {
        const std::string prefab = child.value("prefab", "");
        const Json transform = child.value("transform", Json::object());
        const auto position = Numbers(transform.value("position", Json::array()), {0, 0, 0});
        const auto rotation = Numbers(transform.value("rotation", Json::array()), {0, 0, 0});
        const int column = ColumnOf(position[0]), row = RowOf(position[1]);
        const Json overrides = child.value("overrides", Json::object());
        if (prefab == "prefabs/wall.json") {
            const auto size = Numbers(overrides.value("box.size", Json::array()), {0.5, 3, 2});
            // Every cell whose centre the box covers (a box edge through a centre counts).
            for (int r = 0; r < Rows; ++r)
                for (int c = 0; c < Columns; ++c) {
                    const double x = kLeft + kCell * (c + 0.5), y = kTop - kCell * (r + 0.5);
                    if (std::abs(x - position[0]) <= size[0] / 2 + 1e-6 && std::abs(y - position[1]) <= size[1] / 2 + 1e-6)
                        layout.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = '#';
                }
        } else if (prefab == "prefabs/coin.json") {
            char& cell = layout.cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            if (cell != '#') cell = '$';
        } else if (prefab == "prefabs/tube.json" || prefab == "prefabs/exit.json") {
            Endpoint e;
            e.column = column;
            e.row = row;
            e.heading = HeadingOf(rotation);
            const std::string colour = overrides.value("tube._color", "Red");
            for (std::size_t i = 0; i < kColourNames.size(); ++i)
                if (colour == kColourNames[i]) e.tube = kTubeColours[i];
            byId[child.value("id", child.value("name", ""))] = e;
        } else if (prefab == "prefabs/bridge.json") {
            layout.mechanics.push_back({Kind::Bridge, column, row, XHeading(rotation[2]), false});
        } else if (prefab == "prefabs/slidingBlock.json") {
            layout.mechanics.push_back({Kind::Block, column, row, XHeading(rotation[2]), false});
        } else if (prefab == "prefabs/turningBar.json") {
            layout.mechanics.push_back(
                {Kind::Bar, column, row, UpHeading(rotation[2]), overrides.value("rotatable._isClockwise", false)});
        }
    }
    // The pairs in the level's order; an exit takes its tube's letter.
    for (const Json& component : level.value("components", Json::array())) {
        if (component.value("type", "") != "Level") continue;
        for (const Json& pair : component.value("_tubesWithExits", Json::array())) {
            const std::string tube = pair.value("Tube", ""), exit = pair.value("Exit", "");
            const auto t = byId.find(tube.empty() ? "" : tube.substr(1));
            const auto e = byId.find(exit.empty() ? "" : exit.substr(1));
            if (t == byId.end() || e == byId.end()) continue;
            layout.tubes.push_back(t->second);
            layout.exits.push_back(e->second);
            layout.exits.back().tube = t->second.tube;
        }
    }
    return layout;
}

std::string LevelLayout::Source(const std::string& comment) const {
    std::vector<std::string> map = cells;
    std::string legend;
    const auto place = [&](char key, int column, int row) {
        map[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = key;
    };
    for (std::size_t i = 0; i < tubes.size(); ++i) {
        const char t = tubes[i].tube, e = static_cast<char>(t - 'A' + 'a');
        legend += std::string(1, t) + ": " + Name(tubes[i].heading) + "\n";
        legend += std::string(1, e) + ": " + Name(exits[i].heading) + "\n";
        place(t, tubes[i].column, tubes[i].row);
        place(e, exits[i].column, exits[i].row);
    }
    for (std::size_t i = 0; i < mechanics.size(); ++i) {
        const Mechanic& m = mechanics[i];
        const char key = static_cast<char>('1' + i);
        legend += std::string(1, key) + ": ";
        if (m.kind == Kind::Bridge) {
            legend += std::string("bridge ") + Name(m.direction);
        } else if (m.kind == Kind::Block) {
            legend += m.direction == Heading::Left || m.direction == Heading::Right ? "block horizontal" : "block vertical";
        } else {
            legend += std::string("bar ") + Name(m.direction) + (m.clockwise ? " cw" : " ccw");
        }
        legend += "\n";
        place(key, m.column, m.row);
    }
    std::string text = "; " + comment + "\n" + legend + "map:\n";
    for (const std::string& row : map) text += row + "\n";
    return text;
}

LevelLayout LevelLayout::Transformed(Symmetry symmetry) const {
    const bool leftRight = symmetry == Symmetry::MirrorLeftRight || symmetry == Symmetry::HalfTurn;
    const bool upDown = symmetry == Symmetry::MirrorUpDown || symmetry == Symmetry::HalfTurn;
    const auto column = [&](int c) { return leftRight ? Columns - 1 - c : c; };
    const auto row = [&](int r) { return upDown ? Rows - 1 - r : r; };
    LevelLayout out;
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c)
            out.cells[static_cast<std::size_t>(row(r))][static_cast<std::size_t>(column(c))] =
                cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
    const auto move = [&](Endpoint e) {
        e.column = column(e.column);
        e.row = row(e.row);
        e.heading = Mirrored(e.heading, leftRight, upDown);
        return e;
    };
    for (const Endpoint& e : tubes) out.tubes.push_back(move(e));
    for (const Endpoint& e : exits) out.exits.push_back(move(e));
    for (Mechanic m : mechanics) {
        m.column = column(m.column);
        m.row = row(m.row);
        m.direction = Mirrored(m.direction, leftRight, upDown);
        if (leftRight != upDown) m.clockwise = !m.clockwise;  // one mirror turns the sense round
        out.mechanics.push_back(m);
    }
    return out;
}

bool LevelLayout::Wall(int column, int row) const {
    if (column < 0 || column >= Columns || row < 0 || row >= Rows) return true;
    return cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] == '#';
}

int LevelLayout::Coins() const {
    int n = 0;
    for (const std::string& row : cells) n += static_cast<int>(std::count(row.begin(), row.end(), '$'));
    return n;
}

int LevelLayout::Count(Kind kind) const {
    return static_cast<int>(std::count_if(mechanics.begin(), mechanics.end(), [&](const Mechanic& m) { return m.kind == kind; }));
}

int LevelLayout::InnerWalls() const {
    int n = 0;
    for (const std::string& row : cells) n += static_cast<int>(std::count(row.begin(), row.end(), '#'));
    return n;
}

std::vector<int> LevelLayout::Distances(int column, int row) const {
    const LevelLayout& layout = *this;
    std::vector<bool> open(static_cast<std::size_t>(LevelLayout::Columns * LevelLayout::Rows));
    for (int r = 0; r < LevelLayout::Rows; ++r)
        for (int c = 0; c < LevelLayout::Columns; ++c) open[static_cast<std::size_t>(r * LevelLayout::Columns + c)] = !layout.Wall(c, r);
    for (const LevelLayout::Mechanic& m : layout.mechanics)
        if (m.kind == LevelLayout::Kind::Bridge)
            for (auto [c, r] : BridgeCells(m)) open[static_cast<std::size_t>(r * LevelLayout::Columns + c)] = true;
    std::vector<int> distance(open.size(), -1);
    std::deque<int> queue{row * LevelLayout::Columns + column};
    distance[static_cast<std::size_t>(queue.front())] = 0;
    while (!queue.empty()) {
        const int at = queue.front();
        queue.pop_front();
        const int c = at % LevelLayout::Columns, r = at / LevelLayout::Columns;
        constexpr int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& s : steps) {
            const int nc = c + s[0], nr = r + s[1];
            if (nc < 0 || nc >= LevelLayout::Columns || nr < 0 || nr >= LevelLayout::Rows) continue;
            const auto next = static_cast<std::size_t>(nr * LevelLayout::Columns + nc);
            if (!open[next] || distance[next] >= 0) continue;
            distance[next] = distance[static_cast<std::size_t>(at)] + 1;
            queue.push_back(static_cast<int>(next));
        }
    }
    return distance;
}

std::vector<int> LevelLayout::PathLengths() const {
    std::vector<int> lengths;
    for (std::size_t i = 0; i < tubes.size() && i < exits.size(); ++i) {
        const auto d = Distances(tubes[i].column, tubes[i].row);
        lengths.push_back(d[static_cast<std::size_t>(exits[i].row * Columns + exits[i].column)]);
    }
    return lengths;
}

std::vector<std::string> LevelLayout::Reachable() const {
    // A head fits in a square unit: a cell has room when it is part of a free 2 by 2 block of
    // cells (or where a bridge carries the head over walls).
    std::vector<std::string> room(Rows, std::string(Columns, ' '));
    for (int r = 0; r + 1 < Rows; ++r)
        for (int c = 0; c + 1 < Columns; ++c)
            if (!Wall(c, r) && !Wall(c + 1, r) && !Wall(c, r + 1) && !Wall(c + 1, r + 1))
                for (int dr = 0; dr <= 1; ++dr)
                    for (int dc = 0; dc <= 1; ++dc) room[static_cast<std::size_t>(r + dr)][static_cast<std::size_t>(c + dc)] = '+';
    for (const Mechanic& m : mechanics)
        if (m.kind == Kind::Bridge)
            for (auto [c, r] : BridgeCells(m)) room[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = '+';
    std::vector<std::string> reach(Rows, std::string(Columns, ' '));
    std::deque<std::pair<int, int>> queue;
    for (const Endpoint& t : tubes) {
        reach[static_cast<std::size_t>(t.row)][static_cast<std::size_t>(t.column)] = '+';
        queue.emplace_back(t.column, t.row);
    }
    while (!queue.empty()) {
        const auto [c, r] = queue.front();
        queue.pop_front();
        constexpr int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& s : steps) {
            const int nc = c + s[0], nr = r + s[1];
            if (nc < 0 || nc >= Columns || nr < 0 || nr >= Rows) continue;
            char& cell = reach[static_cast<std::size_t>(nr)][static_cast<std::size_t>(nc)];
            if (cell == '+' || room[static_cast<std::size_t>(nr)][static_cast<std::size_t>(nc)] != '+') continue;
            cell = '+';
            queue.emplace_back(nc, nr);
        }
    }
    return reach;
}
