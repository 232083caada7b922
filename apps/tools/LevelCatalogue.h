#pragma once
// The catalogue as its data says it (content/Resources/LevelContainer.json and the templates
// it names), read without the game: each level's layout, the ideas it asks of a player, the
// coins it holds, and the roulette's price from the game scene. The catalogue tests, the
// generator and level-table read it here.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/tools/LevelLayout.h"

class LevelCatalogue {
public:
    // What a level asks of a player, as far as its layout shows it (which order the tubes need
    // is the planner's to find and is not among them).
    enum class Idea { Walls, SeveralTubes, Coins, Bridges, Blocks, Bars, LongTubes };
    static constexpr Idea Ideas[] = {Idea::Walls, Idea::SeveralTubes, Idea::Coins, Idea::Bridges,
                                     Idea::Blocks, Idea::Bars, Idea::LongTubes};
    // A tube whose shortest way to its exit is at least this many cells (16 units: three
    // lengths of the board's width) winds: a long tube.
    static constexpr int LongTubeCells = 32;

    struct Entry {
        std::string name;
        nlohmann::ordered_json level;
        LevelLayout layout;
    };

    // Reads the catalogue under `root` (the repository's folder); false with `error` set when a
    // file is missing or malformed.
    static bool Load(const std::string& root, std::vector<Entry>& entries, std::string& error);
    // The roulette's price in coins: the game scene's override when it has one, else the shop
    // window's; -1 when neither says.
    static int RoulettePrice(const std::string& root);

    static bool Has(const LevelLayout& layout, Idea idea);
    static const char* Name(Idea idea);
    // The level (1-based) after which each spin is paid for, for a player who has collected
    // `share` of the coins so far and spends each `price` as soon as it is there; as many spins
    // as the catalogue pays for.
    static std::vector<int> SpinLevels(const std::vector<int>& coinsPerLevel, int price, double share);
    // A whole file's text; false when it cannot be read.
    static bool ReadText(const std::string& path, std::string& text);
    // Whether a level template has its border: walls along all four edges of the board.
    static bool Bordered(const nlohmann::ordered_json& level);
};
