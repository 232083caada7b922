// The catalogue's tables and its difficulty curve, for docs/levels.md, from the catalogue's own
// data (and, for the difficulty, from a level-check run's output).
//
//   level-table coins                  when each roulette spin is paid for (every coin, half)
//   level-table levels CHECK_LOG       one row per level: what it asks, ideas, coins, difficulty
//   level-table plot CHECK_LOG OUT.png the difficulty of every level in catalogue order
//
// CHECK_LOG is what `level-check` printed; each level's figure is the number after
// "difficulty" on its line.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "apps/tools/LevelCatalogue.h"

namespace {

using Json = nlohmann::ordered_json;

// Difficulty per level number, from level-check's lines "level N: solved (...difficulty D)".
std::map<int, double> ReadDifficulties(const std::string& path) {
    std::map<int, double> figures;
    std::ifstream in(path);
    const std::regex line(R"(^level (\d+): .*difficulty ([0-9.]+))");
    for (std::string text; std::getline(in, text);) {
        std::smatch m;
        if (std::regex_search(text, m, line)) figures[std::stoi(m[1])] = std::stod(m[2]);
    }
    return figures;
}

// What a level asks, in its author's words: a source's first comment, or a tutorial's first
// caption.
std::string Description(const LevelCatalogue::Entry& entry) {
    std::ifstream in("content/levels/src/" + entry.name + ".level");
    std::string first;
    if (in && std::getline(in, first) && first.rfind(";", 0) == 0) {
        std::string text = first.substr(1);
        // The sentence may run on over further comment lines.
        for (std::string more; std::getline(in, more) && more.rfind(";", 0) == 0;) text += " " + more.substr(1);
        const auto b = text.find_first_not_of(' ');
        return b == std::string::npos ? "" : text.substr(b);
    }
    std::string caption;
    std::function<void(const Json&)> find = [&](const Json& j) {
        if (!caption.empty()) return;
        if (j.is_object() && j.value("type", "") == "HintCaption") caption = j.value("_caption", "");
        if (j.is_object() || j.is_array())
            for (const auto& c : j) find(c);
    };
    find(entry.level);
    return caption.empty() ? "" : "the tutorial: " + caption;
}

std::string Ideas(const LevelLayout& layout) {
    std::string text;
    for (LevelCatalogue::Idea idea : LevelCatalogue::Ideas)
        if (LevelCatalogue::Has(layout, idea)) text += std::string(text.empty() ? "" : ", ") + LevelCatalogue::Name(idea);
    return text.empty() ? "-" : text;
}

int Coins(const std::vector<LevelCatalogue::Entry>& levels, std::vector<int>& perLevel) {
    int total = 0;
    for (const auto& e : levels) {
        perLevel.push_back(e.layout.Coins());
        total += perLevel.back();
    }
    return total;
}

int PrintCoins(const std::vector<LevelCatalogue::Entry>& levels) {
    const int price = LevelCatalogue::RoulettePrice(".");
    std::vector<int> perLevel;
    const int total = Coins(levels, perLevel);
    const auto all = LevelCatalogue::SpinLevels(perLevel, price, 1.0);
    const auto half = LevelCatalogue::SpinLevels(perLevel, price, 0.5);
    std::printf("A spin costs %d coins; the catalogue's %zu levels hold %d coins.\n\n", price, levels.size(), total);
    std::printf("| spin | every coin: paid after level | levels since the one before | half the coins: paid after level |\n");
    std::printf("|---|---|---|---|\n");
    for (std::size_t k = 0; k < std::max(all.size(), half.size()); ++k) {
        const std::string a = k < all.size() ? std::to_string(all[k]) : "-";
        const std::string gap = k == 0 ? "-" : k < all.size() ? std::to_string(all[k] - all[k - 1]) : "-";
        const std::string h = k < half.size() ? std::to_string(half[k]) : "-";
        std::printf("| %zu | %s | %s | %s |\n", k + 1, a.c_str(), gap.c_str(), h.c_str());
    }
    return 0;
}

int PrintLevels(const std::vector<LevelCatalogue::Entry>& levels, const std::map<int, double>& difficulty) {
    std::printf("| # | level | what it asks | tubes | ideas | coins | difficulty |\n|---|---|---|---|---|---|---|\n");
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const auto& e = levels[i];
        const auto d = difficulty.find(static_cast<int>(i) + 1);
        char figure[32] = "-";
        if (d != difficulty.end()) std::snprintf(figure, sizeof figure, "%.1f", d->second);
        std::printf("| %zu | %s | %s | %zu | %s | %d | %s |\n", i + 1, e.name.c_str(), Description(e).c_str(), e.layout.tubes.size(),
                    Ideas(e.layout).c_str(), e.layout.Coins(), figure);
    }
    return 0;
}

// A plain raster for the plot: white ground, filled boxes, and digits from a 3 by 5 font.
class Canvas {
public:
    Canvas(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h * 3), 255) {}
    void Box(int x0, int y0, int x1, int y1, unsigned rgb) {
        for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(width, x1); ++x) {
                unsigned char* p = &pixels[static_cast<std::size_t>((y * width + x) * 3)];
                p[0] = static_cast<unsigned char>(rgb >> 16);
                p[1] = static_cast<unsigned char>(rgb >> 8);
                p[2] = static_cast<unsigned char>(rgb);
            }
    }
    void Text(int x, int y, const std::string& digits, int scale, unsigned rgb) {
        static const char* font[10] = {"111101101101111", "010110010010111", "111001111100111", "111001111001111",
                                       "101101111001001", "111100111001111", "111100111101111", "111001001001001",
                                       "111101111101111", "111101111001111"};
        for (char ch : digits) {
            if (ch >= '0' && ch <= '9')
                for (int r = 0; r < 5; ++r)
                    for (int c = 0; c < 3; ++c)
                        if (font[ch - '0'][r * 3 + c] == '1')
                            Box(x + c * scale, y + r * scale, x + (c + 1) * scale, y + (r + 1) * scale, rgb);
            x += 4 * scale;
        }
    }
    bool Write(const std::string& path) const {
        return stbi_write_png(path.c_str(), width, height, 3, pixels.data(), width * 3) != 0;
    }
    int width, height;
    std::vector<unsigned char> pixels;
};

// The colour of a level's bar: its most demanding mechanic.
unsigned BarColour(const LevelLayout& l, bool tutorial) {
    if (tutorial) return 0x9e9e9e;
    if (LevelCatalogue::Has(l, LevelCatalogue::Idea::Bars)) return 0xe8743b;
    if (LevelCatalogue::Has(l, LevelCatalogue::Idea::Blocks)) return 0x8e5cd9;
    if (LevelCatalogue::Has(l, LevelCatalogue::Idea::Bridges)) return 0x2f9e8f;
    if (LevelCatalogue::Has(l, LevelCatalogue::Idea::SeveralTubes)) return 0x3a78e0;
    return 0x7cb342;
}

int Plot(const std::vector<LevelCatalogue::Entry>& levels, const std::map<int, double>& difficulty, const std::string& out) {
    const int n = static_cast<int>(levels.size());
    const int bar = 8, left = 60, right = 20, top = 20, bottom = 50, plotHeight = 400;
    Canvas canvas(left + n * bar + right, top + plotHeight + bottom);
    // The player-like score (about 1 to 10) on a plain scale, one grid line a point; larger
    // figures (the search's seconds) on a log scale, each line doubling.
    double highest = 2;
    for (const auto& [level, d] : difficulty) highest = std::max(highest, d);
    const bool logScale = highest > 16;
    const double scaleTop = logScale ? std::ceil(std::log2(highest)) : std::ceil(highest);
    const auto yOf = [&](double v) {
        const double at = logScale ? (v <= 1 ? 0 : std::log2(v) / scaleTop) : std::max(0.0, v) / scaleTop;
        return top + plotHeight - static_cast<int>(std::lround(at * plotHeight));
    };
    const double base = logScale ? 1 : 0;
    for (int line = 0; line <= static_cast<int>(scaleTop); ++line) {
        const double value = logScale ? std::pow(2.0, line) : line;
        const int y = yOf(value);
        canvas.Box(left, y, left + n * bar, y + 1, line == 0 ? 0x000000 : 0xdddddd);
        const std::string label = std::to_string(static_cast<int>(value));
        canvas.Text(left - 8 - 12 * static_cast<int>(label.size()), y - 7, label, 3, 0x444444);
    }
    for (int i = 0; i < n; ++i) {
        const auto d = difficulty.find(i + 1);
        const int x = left + i * bar;
        if (d == difficulty.end()) {
            canvas.Box(x + 1, top, x + bar - 1, top + plotHeight, 0xffd0d0);  // no figure: not solved
            continue;
        }
        // At least a sliver, so a level scoring 0 still shows.
        canvas.Box(x + 1, std::min(yOf(d->second), yOf(base) - 3), x + bar - 1, yOf(base), BarColour(levels[static_cast<std::size_t>(i)].layout, i < 5));
        if ((i + 1) % 10 == 0) {
            canvas.Box(x + bar / 2, yOf(base), x + bar / 2 + 1, yOf(base) + 6, 0x000000);
            const std::string label = std::to_string(i + 1);
            canvas.Text(x + bar / 2 - 6 * static_cast<int>(label.size()), yOf(base) + 12, label, 3, 0x444444);
        }
    }
    if (!canvas.Write(out)) {
        std::printf("level-table: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("wrote %s (%d levels)\n", out.c_str(), n);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string usage = "usage: level-table coins | levels CHECK_LOG | plot CHECK_LOG OUT.png\n";
    if (argc < 2) {
        std::printf("%s", usage.c_str());
        return 2;
    }
    std::vector<LevelCatalogue::Entry> levels;
    std::string error;
    if (!LevelCatalogue::Load(".", levels, error)) {
        std::printf("level-table: %s (run from the repository root)\n", error.c_str());
        return 2;
    }
    const std::string mode = argv[1];
    if (mode == "coins") return PrintCoins(levels);
    if (mode == "levels" && argc == 3) return PrintLevels(levels, ReadDifficulties(argv[2]));
    if (mode == "plot" && argc == 4) return Plot(levels, ReadDifficulties(argv[2]), argv[3]);
    std::printf("%s", usage.c_str());
    return 2;
}
