#pragma once
// How a save merges with what another copy of the game (a second window on the same save)
// stored since this copy last read or wrote the store, key by key. Each copy remembers what
// it last read or wrote (the base); a key that only one copy changed takes that copy's value,
// and a key both changed follows its rule:
//
//   Flag        set (1) by either copy stays set: owned goods, accepted policies
//   Progress    the copy further on (the first Progress key, an int, decides) keeps all the
//               Progress keys together: the level counters
//   Count       the stored value changes by this copy's own change since its base, so both
//               copies' earnings and spendings count (coins); this copy keeps its own view in
//               memory, since the game caches such values and writes them back
//   LastWriter  the saving copy's value: settings, the equipped good
//
// A rule may also make a key durable at once: a write to it is flushed at the end of its
// frame (purchases and the coins they cost).
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/PrefValues.h"

namespace engine {

class PrefMergeRules {
public:
    enum class Kind { LastWriter, Flag, Progress, Count };
    struct Rule {
        std::string pattern;  // a key, or a key with one '*' that stands for any text
        Kind merge = Kind::LastWriter;
        bool durableAtOnce = false;
    };
    struct Result {
        PrefValues stored;  // what to write
        PrefValues memory;  // what this copy holds afterwards (and its next base)
    };

    PrefMergeRules() = default;
    explicit PrefMergeRules(std::vector<Rule> rules) : rules_(std::move(rules)) {}

    // The first rule that matches `key`; keys no rule names are LastWriter, not durable.
    const Rule& For(std::string_view key) const;
    const std::vector<Rule>& rules() const { return rules_; }

    // `ours` over `stored`, both descended from `base`.
    Result Merge(const PrefValues& ours, const PrefValues& base, const PrefValues& stored) const;

    static bool Matches(std::string_view pattern, std::string_view key);

private:
    std::vector<Rule> rules_;
};

}  // namespace engine
