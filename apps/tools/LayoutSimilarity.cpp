#include "apps/tools/LayoutSimilarity.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr double kWallWeight = 0.5, kEndpointWeight = 0.35, kMechanicWeight = 0.15;
constexpr int kWallReach = 1, kPointReach = 2;

struct Point {
    int column, row, tag;  // tag: what must agree (heading and start or exit, or kind)
};

// The share of both sets' points that have a point of the other set with the same tag within
// `reach` cells (Chebyshev); -1 when both are empty.
double Matched(const std::vector<Point>& a, const std::vector<Point>& b, int reach) {
    if (a.empty() && b.empty()) return -1;
    const auto covered = [reach](const std::vector<Point>& from, const std::vector<Point>& in) {
        int n = 0;
        for (const Point& p : from)
            n += std::any_of(in.begin(), in.end(), [&](const Point& q) {
                return q.tag == p.tag && std::abs(q.column - p.column) <= reach && std::abs(q.row - p.row) <= reach;
            });
        return n;
    };
    return static_cast<double>(covered(a, b) + covered(b, a)) / static_cast<double>(a.size() + b.size());
}

std::vector<Point> Walls(const LevelLayout& l) {
    std::vector<Point> points;
    for (int r = 0; r < LevelLayout::Rows; ++r)
        for (int c = 0; c < LevelLayout::Columns; ++c)
            if (l.Wall(c, r)) points.push_back({c, r, 0});
    return points;
}

std::vector<Point> Endpoints(const LevelLayout& l) {
    std::vector<Point> points;
    for (const auto& t : l.tubes) points.push_back({t.column, t.row, static_cast<int>(t.heading)});
    for (const auto& e : l.exits) points.push_back({e.column, e.row, 4 + static_cast<int>(e.heading)});
    return points;
}

std::vector<Point> Mechanics(const LevelLayout& l) {
    std::vector<Point> points;
    for (const auto& m : l.mechanics) points.push_back({m.column, m.row, static_cast<int>(m.kind)});
    return points;
}

}  // namespace

double LayoutSimilarity::Aligned(const LevelLayout& a, const LevelLayout& b) {
    const double parts[3] = {Matched(Walls(a), Walls(b), kWallReach), Matched(Endpoints(a), Endpoints(b), kPointReach),
                             Matched(Mechanics(a), Mechanics(b), kPointReach)};
    const double weights[3] = {kWallWeight, kEndpointWeight, kMechanicWeight};
    double sum = 0, weight = 0;
    for (int i = 0; i < 3; ++i) {
        if (parts[i] < 0) continue;
        sum += parts[i] * weights[i];
        weight += weights[i];
    }
    return weight > 0 ? sum / weight : 1.0;
}

double LayoutSimilarity::Score(const LevelLayout& a, const LevelLayout& b) {
    double best = 0;
    for (LevelLayout::Symmetry s : LevelLayout::Symmetries) best = std::max(best, Aligned(a, b.Transformed(s)));
    return best;
}
