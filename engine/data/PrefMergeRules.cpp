#include "engine/data/PrefMergeRules.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>

#include "engine/base/Log.h"

namespace engine {
namespace {

using Value = std::optional<PrefValue>;

Value Get(const PrefValues& values, const std::string& key) {
    const PrefValue* v = values.Find(key);
    return v ? Value(*v) : std::nullopt;
}

void Put(PrefValues& values, const std::string& key, const Value& v) {
    if (v)
        values.Set(key, *v);
    else
        values.Erase(key);
}

bool IsSet(const Value& v) { return v && std::holds_alternative<int>(*v) && std::get<int>(*v) == 1; }

// An int, or 0 for an absent key; nullopt for a value of another kind.
std::optional<std::int64_t> Count(const Value& v) {
    if (!v) return 0;
    if (const int* i = std::get_if<int>(&*v)) return *i;
    return std::nullopt;
}

int Saturate(std::int64_t n) {
    return static_cast<int>(std::clamp<std::int64_t>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int LeadOf(const PrefValues& values, const std::string& key) {
    const PrefValue* v = values.Find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : std::numeric_limits<int>::min();
}

}  // namespace

bool PrefMergeRules::Matches(std::string_view pattern, std::string_view key) {
    const auto star = pattern.find('*');
    if (star == std::string_view::npos) return pattern == key;
    const std::string_view head = pattern.substr(0, star), tail = pattern.substr(star + 1);
    return key.size() >= head.size() + tail.size() && key.substr(0, head.size()) == head &&
           key.substr(key.size() - tail.size()) == tail;
}

const PrefMergeRules::Rule& PrefMergeRules::For(std::string_view key) const {
    static const Rule kDefault{};
    for (const Rule& rule : rules_)
        if (Matches(rule.pattern, key)) return rule;
    return kDefault;
}

PrefMergeRules::Result PrefMergeRules::Merge(const PrefValues& ours, const PrefValues& base,
                                             const PrefValues& stored) const {
    Result out{ours, ours};
    std::set<std::string> keys;
    for (const PrefValues* values : {&ours, &base, &stored})
        for (auto& key : values->Keys()) keys.insert(std::move(key));

    // The level counters move together: the copy further on keeps all of them.
    std::vector<std::string> progress;
    for (const std::string& key : keys)
        if (For(key).merge == Kind::Progress) progress.push_back(key);
    std::string lead;
    for (const Rule& rule : rules_)
        if (rule.merge == Kind::Progress && rule.pattern.find('*') == std::string::npos) {
            lead = rule.pattern;
            break;
        }
    if (!lead.empty()) {
        const int storedLead = LeadOf(stored, lead);
        // Unchanged since we last saw it: our own values are the newer ones, even if smaller.
        if (storedLead != LeadOf(base, lead) && storedLead > LeadOf(ours, lead)) {
            Log("PlayerPrefs: another copy of the game saved further progress (", lead, " ", storedLead,
                "); keeping it");
            for (const std::string& key : progress) {
                Put(out.stored, key, Get(stored, key));
                Put(out.memory, key, Get(stored, key));
            }
        }
    }

    for (const std::string& key : keys) {
        const Rule& rule = For(key);
        if (rule.merge == Kind::Progress && !lead.empty()) continue;
        const Value mine = Get(ours, key), was = Get(base, key), theirs = Get(stored, key);
        if (theirs == was) continue;  // nobody else changed it: ours stands
        if (rule.merge == Kind::Count) {
            const auto t = Count(theirs), m = Count(mine), b = Count(was);
            // Our own change since the base goes on top of theirs; our memory keeps our view.
            if (t && m && b) out.stored.Set(key, Saturate(*t + (*m - *b)));
            continue;
        }
        Value merged = mine;
        if (mine == was)
            merged = theirs;  // only the other copy changed it
        else if (rule.merge == Kind::Flag && (IsSet(mine) || IsSet(theirs)))
            merged = PrefValue(1);
        Put(out.stored, key, merged);
        Put(out.memory, key, merged);
    }
    return out;
}

}  // namespace engine
