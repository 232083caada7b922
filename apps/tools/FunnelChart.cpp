#include "apps/tools/FunnelChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <fstream>
#include <vector>

#include "apps/tools/LevelFunnel.h"

// Compiled here for this chart only, its functions kept to this file.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#include <stb/stb_easy_font.h>

namespace {

struct Colour {
    std::uint8_t r, g, b;
};
constexpr Colour kBackground{255, 255, 255}, kInk{40, 40, 48}, kGrid{225, 225, 232};
constexpr Colour kStarted{170, 200, 235}, kWon{40, 100, 180}, kStopped{215, 60, 50}, kTime{240, 150, 20};

// The chart's frame and scales, shared by the PNG and the SVG so they show the same thing.
struct Layout {
    static constexpr int Left = 80, Right = 80, Top = 60, Bottom = 70;
    int first = 1, last = 1;
    int maxPlayers = 1;
    double maxSeconds = 1;
    int plotWidth() const { return FunnelChart::Width - Left - Right; }
    int plotHeight() const { return FunnelChart::Height - Top - Bottom; }
    double slot() const { return static_cast<double>(plotWidth()) / (last - first + 1); }
    double x(int level) const { return Left + slot() * (level - first); }
    double y(double players) const { return Top + plotHeight() * (1.0 - players / maxPlayers); }
    double yTime(double seconds) const { return Top + plotHeight() * (1.0 - seconds / maxSeconds); }
};

// A round step for axis ticks: 1, 2 or 5 times a power of ten, about `count` ticks.
double TickStep(double range, int count) {
    const double raw = std::max(range, 1e-9) / count;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * power) return m * power;
    return 10 * power;
}

// The levels that get a label on the level axis: a round step (1, 2, 5, 10, ...) wide enough for
// the longest number, counted from the first level; the last level too unless it would crowd
// the label before it.
bool LabelsLevel(int id, int first, int last, double slot) {
    const double widest = 12.0 * static_cast<double>(std::to_string(last).size()) + 10.0;
    const int every = static_cast<int>(TickStep(widest / slot, 1));
    if ((id - first) % std::max(1, every) == 0) return true;
    return id == last && (last - first) % std::max(1, every) * slot >= widest;
}

Layout LayoutOf(const LevelFunnel& funnel) {
    Layout l;
    if (!funnel.levels().empty()) {
        l.first = funnel.levels().begin()->first;
        l.last = funnel.levels().rbegin()->first;
    }
    for (const auto& [id, level] : funnel.levels()) {
        l.maxPlayers = std::max({l.maxPlayers, level.starts, level.wins});
        l.maxSeconds = std::max(l.maxSeconds, LevelFunnel::Quantile(level.winSeconds, 0.5));
    }
    const double players = TickStep(l.maxPlayers, 5);
    l.maxPlayers = static_cast<int>(std::ceil(l.maxPlayers / players) * players);
    const double seconds = TickStep(l.maxSeconds, 5);
    l.maxSeconds = std::ceil(l.maxSeconds / seconds) * seconds;
    return l;
}

class Canvas {
public:
    Canvas(int width, int height) : _w(width), _h(height), _pixels(static_cast<std::size_t>(width * height * 3), 255) {}

    void Fill(double x0, double y0, double x1, double y1, Colour c) {
        const int ax = std::clamp(static_cast<int>(std::lround(std::min(x0, x1))), 0, _w);
        const int bx = std::clamp(static_cast<int>(std::lround(std::max(x0, x1))), 0, _w);
        const int ay = std::clamp(static_cast<int>(std::lround(std::min(y0, y1))), 0, _h);
        const int by = std::clamp(static_cast<int>(std::lround(std::max(y0, y1))), 0, _h);
        for (int y = ay; y < by; ++y)
            for (int x = ax; x < bx; ++x) {
                std::uint8_t* p = &_pixels[static_cast<std::size_t>((y * _w + x) * 3)];
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
            }
    }
    // A line as a run of small squares, `thickness` wide.
    void Line(double x0, double y0, double x1, double y1, Colour c, double thickness = 2) {
        const int steps = std::max(1, static_cast<int>(std::hypot(x1 - x0, y1 - y0)));
        for (int i = 0; i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps, x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
            Fill(x - thickness / 2, y - thickness / 2, x + thickness / 2, y + thickness / 2, c);
        }
    }
    // Text at `scale` times stb_easy_font's size, its top left at (x, y); `anchor` 0 left,
    // 0.5 centred, 1 right-aligned.
    void Text(double x, double y, const std::string& text, Colour c, double scale = 2, double anchor = 0) {
        std::vector<char> buffer(text.begin(), text.end());
        buffer.push_back('\0');
        std::vector<float> quads(text.size() * 270);
        const int count = stb_easy_font_print(0, 0, buffer.data(), nullptr, quads.data(), static_cast<int>(quads.size() * sizeof(float)));
        const double width = stb_easy_font_width(buffer.data()) * scale;
        x -= width * anchor;
        for (int q = 0; q < count; ++q) {
            const float* v = &quads[static_cast<std::size_t>(q) * 16];  // four vertices of x, y, z, colour
            Fill(x + v[0] * scale, y + v[1] * scale, x + v[8] * scale, y + v[9] * scale, c);
        }
    }
    bool Write(const std::string& path) const {
        return stbi_write_png(path.c_str(), _w, _h, 3, _pixels.data(), _w * 3) != 0;
    }

private:
    int _w, _h;
    std::vector<std::uint8_t> _pixels;
};

std::string Number(double v, int decimals = 0) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) out += c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '&' ? "&amp;" : std::string(1, c);
    return out;
}

constexpr const char* kTitle = "Players who started (light), won (dark) and stopped (red) at each level";

std::string Hex(Colour c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

}  // namespace

std::string FunnelChart::Table(const LevelFunnel& funnel) {
    std::string text = "level  starts  wins  restarts  skips  median win s  90% win s  stopped\n";
    char line[160];
    for (const auto& [id, l] : funnel.levels()) {
        std::snprintf(line, sizeof line, "%5d  %6d  %4d  %8d  %5d  %12.0f  %9.0f  %7d\n", id, l.starts, l.wins, l.restarts,
                      l.skips, LevelFunnel::Quantile(l.winSeconds, 0.5), LevelFunnel::Quantile(l.winSeconds, 0.9), l.stopped);
        text += line;
    }
    return text;
}

bool FunnelChart::WritePng(const LevelFunnel& funnel, const std::string& path, std::string& error) {
    const Layout l = LayoutOf(funnel);
    Canvas canvas(Width, Height);
    canvas.Fill(0, 0, Width, Height, kBackground);
    canvas.Text(Width / 2.0, 18, kTitle, kInk, 2, 0.5);
    // Grid and the players' axis on the left, the seconds' axis on the right.
    const double playerStep = TickStep(l.maxPlayers, 5);
    for (double p = 0; p <= l.maxPlayers + 1e-9; p += playerStep) {
        canvas.Fill(Layout::Left, l.y(p), Width - Layout::Right, l.y(p) + 1, kGrid);
        canvas.Text(Layout::Left - 8, l.y(p) - 6, Number(p), kInk, 2, 1);
    }
    const double secondStep = TickStep(l.maxSeconds, 5);
    for (double s = 0; s <= l.maxSeconds + 1e-9; s += secondStep)
        canvas.Text(Width - Layout::Right + 8, l.yTime(s) - 6, Number(s), kTime, 2, 0);
    canvas.Text(12, Layout::Top - 26, "players", kInk, 2, 0);
    canvas.Text(Width - 10, Layout::Top - 26, "median s to win", kTime, 2, 1);
    // The bars.
    const double slot = l.slot(), bar = std::max(1.0, slot * 0.8), inner = std::max(1.0, slot * 0.5);
    for (const auto& [id, level] : funnel.levels()) {
        const double x = l.x(id) + (slot - bar) / 2, xi = l.x(id) + (slot - inner) / 2;
        canvas.Fill(x, l.y(level.starts), x + bar, l.y(0), kStarted);
        canvas.Fill(xi, l.y(level.wins), xi + inner, l.y(0), kWon);
        canvas.Fill(xi, l.y(level.stopped), xi + inner, l.y(0), kStopped);
    }
    // The median time to win, a line over the bars.
    bool started = false;
    double px = 0, py = 0;
    for (const auto& [id, level] : funnel.levels()) {
        if (level.winSeconds.empty()) continue;
        const double x = l.x(id) + slot / 2, y = l.yTime(LevelFunnel::Quantile(level.winSeconds, 0.5));
        if (started) canvas.Line(px, py, x, y, kTime, 2);
        canvas.Fill(x - 2, y - 2, x + 2, y + 2, kTime);
        started = true;
        px = x;
        py = y;
    }
    // The level axis: a label every few levels.
    canvas.Fill(Layout::Left, l.y(0), Width - Layout::Right, l.y(0) + 2, kInk);
    for (int id = l.first; id <= l.last; ++id)
        if (LabelsLevel(id, l.first, l.last, slot)) canvas.Text(l.x(id) + slot / 2, l.y(0) + 8, std::to_string(id), kInk, 2, 0.5);
    canvas.Text(Width / 2.0, Height - 26, "level (level_id: the count of levels an install has started)", kInk, 2, 0.5);
    if (!canvas.Write(path)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool FunnelChart::WriteHtml(const LevelFunnel& funnel, const std::string& path, std::string& error) {
    const Layout l = LayoutOf(funnel);
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + std::to_string(Width) + " " +
                      std::to_string(Height) + "\" width=\"100%\" role=\"img\" aria-label=\"" + Escape(kTitle) + "\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";
    const double playerStep = TickStep(l.maxPlayers, 5);
    for (double p = 0; p <= l.maxPlayers + 1e-9; p += playerStep)
        svg += "<line x1=\"" + Number(Layout::Left) + "\" x2=\"" + Number(Width - Layout::Right) + "\" y1=\"" + Number(l.y(p), 1) +
               "\" y2=\"" + Number(l.y(p), 1) + "\" stroke=\"" + Hex(kGrid) + "\"/><text x=\"" + Number(Layout::Left - 8) +
               "\" y=\"" + Number(l.y(p) + 5, 1) + "\" text-anchor=\"end\" font-size=\"14\">" + Number(p) + "</text>\n";
    const double slot = l.slot(), bar = std::max(1.0, slot * 0.8), inner = std::max(1.0, slot * 0.5);
    const auto rect = [&](double x, double w, double value, Colour c, const std::string& tip) {
        return "<rect x=\"" + Number(x, 1) + "\" y=\"" + Number(l.y(value), 1) + "\" width=\"" + Number(w, 1) + "\" height=\"" +
               Number(l.y(0) - l.y(value), 1) + "\" fill=\"" + Hex(c) + "\"><title>" + tip + "</title></rect>\n";
    };
    std::string points;
    for (const auto& [id, level] : funnel.levels()) {
        const std::string name = "level " + std::to_string(id);
        svg += rect(l.x(id) + (slot - bar) / 2, bar, level.starts, kStarted, name + ": " + std::to_string(level.starts) + " started");
        svg += rect(l.x(id) + (slot - inner) / 2, inner, level.wins, kWon, name + ": " + std::to_string(level.wins) + " won");
        svg += rect(l.x(id) + (slot - inner) / 2, inner, level.stopped, kStopped, name + ": " + std::to_string(level.stopped) + " stopped");
        if (!level.winSeconds.empty())
            points += Number(l.x(id) + slot / 2, 1) + "," + Number(l.yTime(LevelFunnel::Quantile(level.winSeconds, 0.5)), 1) + " ";
    }
    svg += "<polyline points=\"" + points + "\" fill=\"none\" stroke=\"" + Hex(kTime) + "\" stroke-width=\"2\"/>\n";
    const double secondStep = TickStep(l.maxSeconds, 5);
    for (double s = 0; s <= l.maxSeconds + 1e-9; s += secondStep)
        svg += "<text x=\"" + Number(Width - Layout::Right + 8) + "\" y=\"" + Number(l.yTime(s) + 5, 1) + "\" font-size=\"14\" fill=\"" +
               Hex(kTime) + "\">" + Number(s) + "</text>\n";
    for (int id = l.first; id <= l.last; ++id)
        if (LabelsLevel(id, l.first, l.last, slot))
            svg += "<text x=\"" + Number(l.x(id) + slot / 2, 1) + "\" y=\"" + Number(l.y(0) + 20, 1) +
                   "\" text-anchor=\"middle\" font-size=\"14\">" + std::to_string(id) + "</text>\n";
    svg += "<text x=\"" + Number(Width / 2.0) + "\" y=\"" + Number(Height - 20) + "\" text-anchor=\"middle\" font-size=\"14\">level</text>\n";
    svg += "<text x=\"" + Number(Width - 10) + "\" y=\"" + Number(Layout::Top - 20) + "\" text-anchor=\"end\" font-size=\"14\" fill=\"" +
           Hex(kTime) + "\">median s to win</text>\n</svg>\n";

    std::string rows;
    for (const auto& [id, lv] : funnel.levels())
        rows += "<tr><td>" + std::to_string(id) + "</td><td>" + std::to_string(lv.starts) + "</td><td>" + std::to_string(lv.wins) +
                "</td><td>" + std::to_string(lv.restarts) + "</td><td>" + std::to_string(lv.skips) + "</td><td>" +
                Number(LevelFunnel::Quantile(lv.winSeconds, 0.5)) + "</td><td>" + Number(LevelFunnel::Quantile(lv.winSeconds, 0.9)) +
                "</td><td>" + std::to_string(lv.stopped) + "</td></tr>\n";
    const std::string html =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Level funnel</title>\n"
        "<style>body{font-family:sans-serif;margin:2em;color:#282830}table{border-collapse:collapse}"
        "td,th{padding:.2em .7em;text-align:right;border-bottom:1px solid #ddd}</style>\n</head>\n<body>\n"
        "<h1>Level funnel</h1>\n<p>" + Escape(kTitle) + "; the orange line is the median seconds to win. " +
        std::to_string(funnel.installs()) + " installs, " + std::to_string(funnel.files()) + " files, " +
        std::to_string(funnel.lines()) + " lines, " + std::to_string(funnel.badLines()) + " bad lines skipped.</p>\n" + svg +
        "<table>\n<tr><th>level</th><th>starts</th><th>wins</th><th>restarts</th><th>skips</th><th>median s to win</th>"
        "<th>90% s to win</th><th>stopped here</th></tr>\n" + rows + "</table>\n</body>\n</html>\n";
    std::ofstream out(path, std::ios::binary);
    out << html;
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
