#include "apps/tools/LevelCatalogue.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

using Json = nlohmann::ordered_json;

bool ReadJson(const std::string& path, Json& json) {
    std::string text;
    if (!LevelCatalogue::ReadText(path, text)) return false;
    json = Json::parse(text, nullptr, false);
    return !json.is_discarded();
}

// The first value of `key` anywhere in `json`, depth first.
const Json* Find(const Json& json, const std::function<const Json*(const Json&)>& match) {
    if (const Json* hit = match(json)) return hit;
    if (json.is_object() || json.is_array())
        for (const auto& child : json)
            if (const Json* hit = Find(child, match)) return hit;
    return nullptr;
}

}  // namespace

bool LevelCatalogue::ReadText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

bool LevelCatalogue::Load(const std::string& root, std::vector<Entry>& entries, std::string& error) {
    Json container;
    const std::string containerPath = root + "/content/Resources/LevelContainer.json";
    if (!ReadJson(containerPath, container)) {
        error = "cannot read " + containerPath;
        return false;
    }
    for (const auto& item : container.value("levels", Json::array())) {
        std::string path = item.is_string() ? item.get<std::string>() : "";
        if (path.rfind("asset:", 0) == 0) path = path.substr(6);
        Entry entry;
        if (path.empty() || !ReadJson(root + "/content/" + path, entry.level)) {
            error = "cannot read the level " + path;
            return false;
        }
        const auto slash = path.find_last_of('/'), dot = path.find_last_of('.');
        entry.name = path.substr(slash == std::string::npos ? 0 : slash + 1, dot - (slash == std::string::npos ? 0 : slash + 1));
        entry.layout = LevelLayout::FromTemplate(entry.level);
        entries.push_back(std::move(entry));
    }
    return true;
}

int LevelCatalogue::RoulettePrice(const std::string& root) {
    // The scene's override on the shop window, then the window's own field.
    Json scene, window;
    if (ReadJson(root + "/content/scenes/Game.json", scene)) {
        const Json* hit = Find(scene, [](const Json& j) -> const Json* {
            if (!j.is_object() || j.value("prefab", "") != "prefabs/ui/shopWindow.json") return nullptr;
            const Json overrides = j.value("overrides", Json::object());
            const auto at = j.find("overrides");
            if (at == j.end() || !overrides.contains("rouletteViewer._price")) return nullptr;
            return &(*at)["rouletteViewer._price"];
        });
        if (hit && hit->is_number_integer()) return hit->get<int>();
    }
    if (ReadJson(root + "/content/prefabs/ui/shopWindow.json", window)) {
        const Json* hit = Find(window, [](const Json& j) -> const Json* {
            if (!j.is_object() || j.value("type", "") != "RulleteShopContentViewer") return nullptr;
            const auto at = j.find("_price");
            return at == j.end() ? nullptr : &*at;
        });
        if (hit && hit->is_number_integer()) return hit->get<int>();
    }
    return -1;
}

bool LevelCatalogue::Has(const LevelLayout& layout, Idea idea) {
    switch (idea) {
        case Idea::Walls: return layout.InnerWalls() > 0;
        case Idea::SeveralTubes: return layout.tubes.size() >= 2;
        case Idea::Coins: return layout.Coins() > 0;
        case Idea::Bridges: return layout.Count(LevelLayout::Kind::Bridge) > 0;
        case Idea::Blocks: return layout.Count(LevelLayout::Kind::Block) > 0;
        case Idea::Bars: return layout.Count(LevelLayout::Kind::Bar) > 0;
        case Idea::LongTubes: {
            const auto lengths = layout.PathLengths();
            return std::any_of(lengths.begin(), lengths.end(), [](int n) { return n >= LongTubeCells; });
        }
    }
    return false;
}

const char* LevelCatalogue::Name(Idea idea) {
    switch (idea) {
        case Idea::Walls: return "walls";
        case Idea::SeveralTubes: return "several tubes";
        case Idea::Coins: return "coins";
        case Idea::Bridges: return "bridges";
        case Idea::Blocks: return "blocks";
        case Idea::Bars: return "bars";
        case Idea::LongTubes: return "long tubes";
    }
    return "";
}

std::vector<int> LevelCatalogue::SpinLevels(const std::vector<int>& coinsPerLevel, int price, double share) {
    std::vector<int> levels;
    if (price <= 0) return levels;
    long long collected = 0;
    for (std::size_t i = 0; i < coinsPerLevel.size(); ++i) {
        collected += coinsPerLevel[i];
        // A spin costs the price exactly (a balance equal to it pays).
        while (static_cast<long long>(std::floor(static_cast<double>(collected) * share)) >=
               static_cast<long long>(levels.size() + 1) * price)
            levels.push_back(static_cast<int>(i) + 1);
    }
    return levels;
}

bool LevelCatalogue::Bordered(const Json& level) {
    bool left = false, right = false, top = false, bottom = false;
    constexpr double kHalfWidth = 3.5, kHalfHeight = 5.5;
    for (const auto& child : level.value("children", Json::array())) {
        if (child.value("prefab", "") != "prefabs/wall.json") continue;
        const Json position = child.value("transform", Json::object()).value("position", Json::array({0, 0, 0}));
        const Json size = child.value("overrides", Json::object()).value("box.size", Json::array({0.5, 3, 2}));
        if (position.size() < 2 || size.size() < 2) continue;
        const double x = position[0].get<double>(), y = position[1].get<double>();
        const double w = size[0].get<double>(), h = size[1].get<double>();
        // A wall just outside an edge that runs its whole length.
        const bool tall = std::abs(y) + kHalfHeight <= h / 2 + 1e-6, wide = std::abs(x) + kHalfWidth <= w / 2 + 1e-6;
        if (tall && x < 0 && x + w / 2 >= -kHalfWidth - 1e-6 && x + w / 2 <= -kHalfWidth + 0.3) left = true;
        if (tall && x > 0 && x - w / 2 <= kHalfWidth + 1e-6 && x - w / 2 >= kHalfWidth - 0.3) right = true;
        if (wide && y > 0 && y - h / 2 <= kHalfHeight + 1e-6 && y - h / 2 >= kHalfHeight - 0.3) top = true;
        if (wide && y < 0 && y + h / 2 >= -kHalfHeight - 1e-6 && y + h / 2 <= -kHalfHeight + 0.3) bottom = true;
    }
    return left && right && top && bottom;
}
