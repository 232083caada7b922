#include "game/share/LevelDraft.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace {

bool IsTube(char c) { return c && std::string(LevelDraft::Tubes).find(c) != std::string::npos; }
bool IsExit(char c) { return std::islower(static_cast<unsigned char>(c)) && IsTube(static_cast<char>(std::toupper(c))); }
bool IsMechanic(char c) { return c >= '1' && c <= '9'; }

LevelDraft::Heading Turned(LevelDraft::Heading h) { return static_cast<LevelDraft::Heading>((static_cast<int>(h) + 1) % 4); }

bool ReadHeading(const std::string& word, LevelDraft::Heading& out) {
    static const char* words[] = {"up", "right", "down", "left"};
    for (int i = 0; i < 4; ++i)
        if (word == words[i]) {
            out = static_cast<LevelDraft::Heading>(i);
            return true;
        }
    return false;
}

std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

}  // namespace

LevelDraft::LevelDraft() { Clear(); }

void LevelDraft::Clear() {
    for (auto& row : _cells) row.fill('.');
    _settings.clear();
    _order.clear();
}

bool LevelDraft::Empty() const {
    for (const auto& row : _cells)
        for (char c : row)
            if (c != '.') return false;
    return true;
}

const char* LevelDraft::HeadingWord(Heading heading) {
    static const char* words[] = {"up", "right", "down", "left"};
    return words[static_cast<int>(heading)];
}

LevelDraft::Heading LevelDraft::HeadingAt(int row, int column) const {
    if (!Inside(row, column)) return Heading::Up;
    auto it = _settings.find(_cells[row][column]);
    return it == _settings.end() ? Heading::Up : it->second.heading;
}

std::string LevelDraft::KindAt(int row, int column) const {
    if (!Inside(row, column)) return "";
    auto it = _settings.find(_cells[row][column]);
    return it == _settings.end() ? "" : it->second.kind;
}

bool LevelDraft::VerticalAt(int row, int column) const {
    if (!Inside(row, column)) return false;
    auto it = _settings.find(_cells[row][column]);
    return it != _settings.end() && it->second.vertical;
}

void LevelDraft::EraseAt(int row, int column) {
    const char c = _cells[row][column];
    _cells[row][column] = '.';
    if (IsTube(c) || IsExit(c) || IsMechanic(c)) {
        _settings.erase(c);
        _order.erase(std::remove(_order.begin(), _order.end(), c), _order.end());
    }
}

void LevelDraft::PlaceUnique(char symbol, int row, int column) {
    Setting kept;
    bool had = false;
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c)
            if (_cells[r][c] == symbol) {
                kept = _settings[symbol];
                had = true;
                EraseAt(r, c);
            }
    EraseAt(row, column);
    _cells[row][column] = symbol;
    _settings[symbol] = had ? kept : Setting{};
    _order.push_back(symbol);
}

char LevelDraft::FreeMechanic() const {
    for (char c = '1'; c <= '9'; ++c)
        if (!_settings.count(c)) return c;
    return 0;
}

bool LevelDraft::Apply(Tool tool, int row, int column, int colour) {
    if (!Inside(row, column)) return false;
    const char here = _cells[row][column];
    const char tube = Tubes[std::clamp(colour, 0, 4)];
    switch (tool) {
        case Tool::Wall:
        case Tool::Coin: {
            const char symbol = tool == Tool::Wall ? '#' : '$';
            if (here == symbol) return false;
            EraseAt(row, column);
            _cells[row][column] = symbol;
            return true;
        }
        case Tool::Erase:
            if (here == '.') return false;
            EraseAt(row, column);
            return true;
        case Tool::Tube:
        case Tool::Exit: {
            const char symbol = tool == Tool::Tube ? tube : static_cast<char>(std::tolower(tube));
            if (here == symbol) return false;
            PlaceUnique(symbol, row, column);
            return true;
        }
        case Tool::Bridge:
        case Tool::Block:
        case Tool::Bar: {
            const char* kind = tool == Tool::Bridge ? "bridge" : tool == Tool::Block ? "block" : "bar";
            if (IsMechanic(here) && _settings[here].kind == kind) return false;
            EraseAt(row, column);
            const char symbol = FreeMechanic();
            if (!symbol) return false;  // nine mechanics at most
            _cells[row][column] = symbol;
            Setting s;
            s.kind = kind;
            _settings[symbol] = s;
            _order.push_back(symbol);
            return true;
        }
        case Tool::Turn: {
            auto it = _settings.find(here);
            if (it == _settings.end()) return false;
            Setting& s = it->second;
            if (s.kind == "block") {
                s.vertical = !s.vertical;
            } else {
                s.heading = Turned(s.heading);
                if (s.kind == "bar" && s.heading == Heading::Up) s.clockwise = !s.clockwise;
            }
            return true;
        }
    }
    return false;
}

std::string LevelDraft::ToText() const {
    std::ostringstream out;
    out << "; made in the editor\n";
    for (char c : _order) {
        const Setting& s = _settings.at(c);
        out << c << ": ";
        if (s.kind == "block")
            out << "block " << (s.vertical ? "vertical" : "horizontal");
        else if (s.kind == "bar")
            out << "bar " << HeadingWord(s.heading) << (s.clockwise ? " cw" : " ccw");
        else if (s.kind == "bridge")
            out << "bridge " << HeadingWord(s.heading);
        else
            out << HeadingWord(s.heading);
        out << "\n";
    }
    out << "map:\n";
    for (const auto& row : _cells) out << std::string(row.begin(), row.end()) << "\n";
    return out.str();
}

bool LevelDraft::FromText(const std::string& text) {
    LevelDraft draft;
    draft._cells = {};
    std::istringstream in(text);
    std::string line;
    bool map = false;
    int row = 0;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string t = Trim(line);
        if (!map) {
            if (t.empty() || t[0] == ';') continue;
            if (t == "map:") {
                map = true;
                continue;
            }
            if (t.size() < 3 || t[1] != ':') return false;
            const char c = t[0];
            std::istringstream words(t.substr(2));
            std::vector<std::string> w;
            for (std::string x; words >> x;) w.push_back(x);
            Setting s;
            if (IsTube(c) || IsExit(c)) {
                if (w.size() != 1 || !ReadHeading(w[0], s.heading)) return false;
            } else if (IsMechanic(c) && !w.empty()) {
                s.kind = w[0];
                if (s.kind == "block" && w.size() == 2) {
                    s.vertical = w[1] == "vertical";
                } else if (s.kind == "bridge" && w.size() == 2) {
                    if (!ReadHeading(w[1], s.heading)) return false;
                } else if (s.kind == "bar" && w.size() == 3) {
                    if (!ReadHeading(w[1], s.heading)) return false;
                    s.clockwise = w[2] == "cw";
                } else {
                    return false;
                }
            } else {
                return false;
            }
            if (draft._settings.count(c)) return false;
            draft._settings[c] = s;
            draft._order.push_back(c);
            continue;
        }
        if (row >= Rows) {
            if (!t.empty() && t[0] != ';') return false;
            continue;
        }
        if (static_cast<int>(line.size()) != Columns) return false;
        for (int c = 0; c < Columns; ++c) {
            const char ch = line[c];
            if (ch != '.' && ch != '#' && ch != '$' && !draft._settings.count(ch)) return false;
            draft._cells[row][c] = ch;
        }
        ++row;
    }
    if (row != Rows) return false;
    *this = std::move(draft);
    return true;
}
