#include "apps/tools/LevelGenerator.h"

#include <algorithm>
#include <vector>

#include "apps/tools/LevelMap.h"

namespace {

using Heading = LevelLayout::Heading;
constexpr int kColumns = LevelLayout::Columns, kRows = LevelLayout::Rows;
constexpr const char* kTubeLetters = "RBOGV";
// A tube crossing walls needs this many free rows between two of them to turn round.
constexpr int kBandSpacing = 5;
constexpr int kAttempts = 1000;

// Cells the walls must leave alone: around tubes, exits and the room a mechanic moves in.
class Reserve {
public:
    void Area(int c0, int r0, int c1, int r1) {
        for (int r = std::max(0, r0); r <= std::min(kRows - 1, r1); ++r)
            for (int c = std::max(0, c0); c <= std::min(kColumns - 1, c1); ++c) _cells[static_cast<std::size_t>(r * kColumns + c)] = true;
    }
    bool Has(int c, int r) const { return _cells[static_cast<std::size_t>(r * kColumns + c)]; }

private:
    std::vector<bool> _cells = std::vector<bool>(static_cast<std::size_t>(kColumns * kRows), false);
};

void WallRun(LevelLayout& l, const Reserve& keep, int row, int c0, int c1) {
    for (int c = std::max(0, c0); c <= std::min(kColumns - 1, c1); ++c)
        if (!keep.Has(c, row)) l.cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(c)] = '#';
}

void WallColumn(LevelLayout& l, const Reserve& keep, int column, int r0, int r1) {
    for (int r = std::max(0, r0); r <= std::min(kRows - 1, r1); ++r)
        if (!keep.Has(column, r)) l.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(column)] = '#';
}

// Keeps the start's cell and the cells ahead of it, and the exit's surroundings, free.
void KeepEndpoint(Reserve& keep, const LevelLayout::Endpoint& e, bool start) {
    int dc = 0, dr = 0;
    if (e.heading == Heading::Up) dr = -1;
    if (e.heading == Heading::Down) dr = 1;
    if (e.heading == Heading::Left) dc = -1;
    if (e.heading == Heading::Right) dc = 1;
    keep.Area(e.column - 1, e.row - 1, e.column + 1, e.row + 1);
    const int ahead = start ? 3 : 1;
    for (int k = 1; k <= ahead; ++k) keep.Area(e.column + dc * k - 1, e.row + dr * k - 1, e.column + dc * k + 1, e.row + dr * k + 1);
    // The way in: an exit is entered along its heading, from behind it.
    if (!start) keep.Area(e.column - dc * 2 - 1, e.row - dr * 2 - 1, e.column - dc * 2 + 1, e.row - dr * 2 + 1);
}

}  // namespace

LevelGenerator::LevelGenerator(const Options& options) : _options(options), _state(options.seed * 0x9E3779B97F4A7C15ull + 1) {
    _options.tubes = std::clamp(_options.tubes, 1, 4);
}

// SplitMix64: small, fast and the same everywhere.
std::uint64_t LevelGenerator::Random() {
    std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int LevelGenerator::Between(int low, int high) {
    if (high <= low) return low;
    return low + static_cast<int>(Random() % static_cast<std::uint64_t>(high - low + 1));
}

bool LevelGenerator::Chance(double p) { return static_cast<double>(Random() >> 11) * 0x1.0p-53 < p; }

LevelLayout LevelGenerator::Next() {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        LevelLayout layout;
        if (Draw(layout) && Sound(layout)) return layout;
        ++_discarded;
    }
    return {};
}

bool LevelGenerator::Sound(const LevelLayout& layout) const {
    if (layout.tubes.empty()) return false;
    for (int length : layout.PathLengths())
        if (length < 0) return false;
    nlohmann::ordered_json level;
    LevelMap::Error error;
    return LevelMap::Compile(layout.Source("candidate"), "Candidate", level, error);
}

// With several tubes a wall holding a mechanic gets a second, open door (four cells wide,
// away from the mechanic's gap `g0`..`g1`) half the time, so one body in the gap does not
// shut the others out for good.
void LevelGenerator::OpenDoor(LevelLayout& l, int row, int g0, int g1) {
    if (_options.tubes < 2 || !Chance(0.5)) return;
    std::vector<int> starts;
    for (int c = 0; c + 3 < kColumns; ++c)
        if (c + 3 < g0 - 1 || c > g1 + 1) starts.push_back(c);
    if (starts.empty()) return;
    const int c = starts[static_cast<std::size_t>(Between(0, static_cast<int>(starts.size()) - 1))];
    for (int k = 0; k < 4; ++k) l.cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(c + k)] = '.';
}

bool LevelGenerator::Draw(LevelLayout& l) {
    const int n = _options.tubes;
    Reserve keep;
    std::string letters = kTubeLetters;
    for (std::size_t i = letters.size() - 1; i > 0; --i) std::swap(letters[i], letters[static_cast<std::size_t>(Between(0, static_cast<int>(i)))]);

    const bool river = _options.bridges && n >= 2;
    std::vector<int> bandRows;  // rows already holding a wall across the board
    int riverTop = -1;
    if (river) {
        // A lane three cells tall between two walls across the board; the last tube runs along
        // it, the others ride over it on bridges.
        riverTop = Between(6, 11);
        const int lane = riverTop + 2;
        std::vector<int> columns, starts, exits;
        const auto spread = [this](std::vector<int>& picked, int wanted, int low, int high, int gap) {
            for (int tries = 0; tries < 60 && static_cast<int>(picked.size()) < wanted; ++tries) {
                const int c = Between(low, high);
                if (std::all_of(picked.begin(), picked.end(), [c, gap](int o) { return std::abs(o - c) >= gap; })) picked.push_back(c);
            }
            return static_cast<int>(picked.size()) == wanted;
        };
        if (!spread(columns, n - 1, 2, 11, 4) || !spread(starts, n - 1, 1, 12, 3) || !spread(exits, n - 1, 1, 12, 3)) return false;
        // Most tubes start under their bridge; some have to steer to it.
        for (int i = 0; i < n - 1; ++i) {
            const int c = columns[static_cast<std::size_t>(i)];
            const char letter = letters[static_cast<std::size_t>(i)];
            l.mechanics.push_back({LevelLayout::Kind::Bridge, c, lane, Heading::Up, false});
            l.tubes.push_back({letter, Chance(0.5) ? c : starts[static_cast<std::size_t>(i)], Between(19, 20), Heading::Up});
            l.exits.push_back({letter, Chance(0.5) ? c : exits[static_cast<std::size_t>(i)], Between(1, 2), Heading::Up});
            keep.Area(c - 1, lane - 6, c + 1, lane + 6);
        }
        const bool rightwards = Chance(0.5);
        const char letter = letters[static_cast<std::size_t>(n - 1)];
        const int from = Between(0, 2), to = Between(0, 2);
        l.tubes.push_back({letter, rightwards ? from : 13 - from, lane, rightwards ? Heading::Right : Heading::Left});
        l.exits.push_back({letter, rightwards ? 13 - to : to, lane, rightwards ? Heading::Right : Heading::Left});
        // The banks, one or two cells thick each.
        const int upper = Between(1, 2), lower = Between(1, 2);
        for (int c = 0; c < kColumns; ++c) {
            for (int k = 0; k < upper; ++k) l.cells[static_cast<std::size_t>(riverTop - k)][static_cast<std::size_t>(c)] = '#';
            for (int k = 0; k < lower; ++k) l.cells[static_cast<std::size_t>(riverTop + 4 + k)][static_cast<std::size_t>(c)] = '#';
        }
        bandRows = {riverTop - upper + 1, riverTop + 3 + lower};
        keep.Area(0, riverTop - upper + 1, kColumns - 1, riverTop + 3 + lower);
    } else {
        // Starts along the bottom (now and then one on a side), exits along the top.
        std::vector<int> starts, exits;
        for (int tries = 0; tries < 100 && static_cast<int>(starts.size()) < n; ++tries) {
            const int c = Between(1, 12);
            if (std::all_of(starts.begin(), starts.end(), [c](int o) { return std::abs(o - c) >= 3; })) starts.push_back(c);
        }
        for (int tries = 0; tries < 100 && static_cast<int>(exits.size()) < n; ++tries) {
            const int c = Between(1, 12);
            if (std::all_of(exits.begin(), exits.end(), [c](int o) { return std::abs(o - c) >= 3; })) exits.push_back(c);
        }
        if (static_cast<int>(starts.size()) < n || static_cast<int>(exits.size()) < n) return false;
        for (int i = 0; i < n; ++i) {
            const char letter = letters[static_cast<std::size_t>(i)];
            LevelLayout::Endpoint start{letter, starts[static_cast<std::size_t>(i)], Between(19, 20), Heading::Up};
            if (Chance(0.2)) {
                const bool left = Chance(0.5);
                start = {letter, left ? 0 : 13, Between(15, 20), left ? Heading::Right : Heading::Left};
            }
            LevelLayout::Endpoint exit{letter, exits[static_cast<std::size_t>(i)], Between(1, 2), Heading::Up};
            // An exit lower down stands in the way of the tubes that pass it: they go first.
            if (_options.orders && n >= 2 && i == 0) exit.row = Between(6, 12);
            if (Chance(0.2)) {
                const bool right = Chance(0.5);
                exit = {letter, right ? 13 : 0, Between(1, 5), right ? Heading::Right : Heading::Left};
            }
            l.tubes.push_back(start);
            l.exits.push_back(exit);
        }
    }
    for (const auto& t : l.tubes) KeepEndpoint(keep, t, true);
    for (const auto& e : l.exits) KeepEndpoint(keep, e, false);
    const auto freeRow = [&](int row) {
        return std::all_of(bandRows.begin(), bandRows.end(), [row](int o) { return std::abs(o - row) >= kBandSpacing; });
    };
    // Rows for walls across the board, kept clear of the river.
    const auto pickRow = [&](int low, int high) {
        for (int tries = 0; tries < 30; ++tries) {
            const int r = Between(low, high);
            if (freeRow(r)) return r;
        }
        return -1;
    };

    // A door closed by a block: a wall across with a gap three cells wide, the block standing
    // in it and sliding out along the way through.
    // Beside a river the mechanics take whatever rows are left.
    const int low = river ? 3 : 5, high = river ? 18 : 15;
    if (_options.blocks) {
        const int r = pickRow(low, high);
        if (r < 0) return false;
        const int g = Between(1, 10);
        WallRun(l, keep, r, 0, g - 1);
        WallRun(l, keep, r, g + 3, kColumns - 1);
        OpenDoor(l, r, g, g + 2);
        l.mechanics.push_back({LevelLayout::Kind::Block, g + 1, r, Heading::Up, false});
        keep.Area(g - 1, r - 3, g + 3, r + 3);
        bandRows.push_back(r);
    }
    // A gap seven cells wide closed by a turning bar pivoting at one side of it.
    if (_options.bars) {
        const int r = pickRow(river ? low : 7, river ? high : 14);
        if (r < 0) return false;
        const bool fromLeft = Chance(0.5);
        const int g = Between(0, 6);
        WallRun(l, keep, r, 0, g - 1);
        WallRun(l, keep, r, g + 7, kColumns - 1);
        OpenDoor(l, r, g, g + 6);
        // Away from the river, else either way.
        const bool up = river ? r < riverTop : Chance(0.5);
        // Pointing across the gap; turning up or down out of it.
        const int pivot = fromLeft ? g : g + 6;
        const bool clockwise = fromLeft ? !up : up;
        l.mechanics.push_back({LevelLayout::Kind::Bar, pivot, r, fromLeft ? Heading::Right : Heading::Left, clockwise});
        keep.Area(g, up ? r - 7 : r, g + 6, up ? r : r + 7);
        bandRows.push_back(r);
    }

    if (_options.walls) {
        const int bands = _options.longTubes ? Between(2, 3) : Between(0, 2);
        bool gapRight = Chance(0.5);
        std::vector<int> rows;
        for (int b = 0; b < bands; ++b) {
            const int r = pickRow(4, 16);
            if (r < 0) break;
            bandRows.push_back(r);
            rows.push_back(r);
        }
        // Top to bottom, so gaps at alternate ends make switchbacks.
        std::sort(rows.begin(), rows.end());
        for (int r : rows) {
            const int kind = _options.longTubes ? 0 : Between(0, 2);
            const int width = Between(4, 5);
            if (kind == 0) {  // from one side, the gap at the other: switchbacks when they alternate
                if (gapRight)
                    WallRun(l, keep, r, 0, kColumns - 1 - width);
                else
                    WallRun(l, keep, r, width, kColumns - 1);
                gapRight = !gapRight;
            } else if (kind == 1) {  // a door somewhere along it
                const int g = Between(1, kColumns - 1 - width);
                WallRun(l, keep, r, 0, g - 1);
                WallRun(l, keep, r, g + width, kColumns - 1);
            } else {  // a stub in the middle, a way round on both sides
                const int c0 = Between(3, 6), c1 = Between(7, 10);
                WallRun(l, keep, r, c0, c1);
            }
        }
        // Short walls standing about, and now and then a divider between two starts.
        const int stubs = Between(0, 2);
        for (int s = 0; s < stubs; ++s) {
            const int length = Between(2, 5);
            if (Chance(0.5)) {
                const int r = Between(3, 18), c = Between(1, kColumns - 1 - length);
                if (freeRow(r)) WallRun(l, keep, r, c, c + length - 1);
            } else {
                const int c = Between(1, 12), r = Between(3, 18 - length);
                WallColumn(l, keep, c, r, r + length - 1);
            }
        }
        if (n >= 2 && !river && Chance(0.4)) {
            std::vector<int> columns;
            for (const auto& t : l.tubes) columns.push_back(t.column);
            std::sort(columns.begin(), columns.end());
            const int c = (columns[0] + columns[1]) / 2;
            WallColumn(l, keep, c, Between(11, 15), kRows - 1);
        }
    }

    // Coins along the tubes' shortest ways, away from their ends, where a head has room.
    if (_options.coins) {
        const std::vector<std::string> room = l.Reachable();
        int coins = Between(1, 4);
        for (int tries = 0; tries < 40 && coins > 0; ++tries) {
            const auto& t = l.tubes[static_cast<std::size_t>(Between(0, n - 1))];
            const std::size_t i = static_cast<std::size_t>(&t - l.tubes.data());
            const auto& e = l.exits[i];
            const std::vector<int> fromExit = l.Distances(e.column, e.row);
            int c = t.column, r = t.row;
            int left = fromExit[static_cast<std::size_t>(r * kColumns + c)];
            if (left < 8) continue;
            const int stop = Between(3, left - 4);
            // Down the distances from the start towards the exit.
            for (int step = 0; step < stop; ++step) {
                constexpr int moves[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                for (const auto& m : moves) {
                    const int nc = c + m[0], nr = r + m[1];
                    if (nc < 0 || nc >= kColumns || nr < 0 || nr >= kRows) continue;
                    if (fromExit[static_cast<std::size_t>(nr * kColumns + nc)] == left - 1) {
                        c = nc;
                        r = nr;
                        --left;
                        break;
                    }
                }
            }
            char& cell = l.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            const bool onThing = std::any_of(l.mechanics.begin(), l.mechanics.end(), [&](const auto& m) {
                return std::abs(m.column - c) <= 1 && std::abs(m.row - r) <= 1;
            });
            if (cell == '.' && !onThing && room[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == '+') {
                cell = '$';
                --coins;
            }
        }
    }
    l = l.Transformed(LevelLayout::Symmetries[Between(0, 3)]);
    return true;
}
