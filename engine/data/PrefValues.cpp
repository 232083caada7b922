#include "engine/data/PrefValues.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/data/JsonParser.h"

namespace engine {
namespace {

using Json = nlohmann::json;

constexpr std::string_view kSections[] = {"int", "float", "string"};

bool IsSection(std::string_view name) {
    for (auto s : kSections)
        if (s == name) return true;
    return false;
}

// JSON has no NaN or infinity and the library would write null, so these go out as strings that
// FloatFromJson recognises.
Json FloatToJson(float f) {
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    // The number is widened to double: 0.1f is written as 0.10000000149011612, which narrows back
    // to the same float.
    return f;
}

std::optional<float> FloatFromJson(const Json& j) {
    if (j.is_number()) {
        // A double beyond float's range has no float value (the conversion is undefined).
        const double d = j.get<double>();
        // For example 1e39 is a valid double but exceeds the float maximum of about 3.4e38.
        // Writing the test as a negated <= also rejects NaN.
        if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) return std::nullopt;
        return static_cast<float>(d);
    }
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
        if (s == "Infinity") return std::numeric_limits<float>::infinity();
        if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
    }
    return std::nullopt;
}

// Accepts whole numbers within int only. 3000000000 is above 2147483647 and 5.0 is stored as a
// floating-point number, so both give nullopt and the caller keeps their text.
std::optional<int> IntFromJson(const Json& j) {
    if (j.is_number_unsigned()) {
        auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(v);
    }
    // Non-negative literals were handled above as unsigned, so parsed text brings only negative
    // numbers here.
    if (j.is_number_integer()) {
        auto v = j.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(v);
    }
    return std::nullopt;
}

// A section other than "int" and "float" is treated as "string"; the caller has already checked
// the name.
std::optional<PrefValue> ValueFromJson(std::string_view section, const Json& j) {
    if (section == "int") {
        if (auto i = IntFromJson(j)) return PrefValue(*i);
    } else if (section == "float") {
        if (auto f = FloatFromJson(j)) return PrefValue(*f);
    } else if (j.is_string()) {
        return PrefValue(j.get<std::string>());
    }
    return std::nullopt;
}

std::string Shown(const Json& j) {
    std::string s = j.dump();
    // Keeps messages short: a 41-character dump becomes 37 characters plus three dots, 40 in all.
    return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}

}  // namespace

// The pointer leads into the map and is valid only until that entry is erased or the map is
// cleared. Kept text is not searched, so an unreadable key looks absent.
const PrefValue* PrefValues::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void PrefValues::Set(std::string_view key, PrefValue value) {
    // A value the game writes replaces whatever unreadable text the key had.
    for (auto& [section, entries] : keptEntries_)
        if (auto it = entries.find(key); it != entries.end()) entries.erase(it);
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
}

std::vector<std::string> PrefValues::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [key, value] : values_) keys.push_back(key);
    return keys;
}

// True if either a typed value or kept text was removed, since both change what ToText writes.
bool PrefValues::Erase(std::string_view key) {
    bool erased = false;
    for (auto& [section, entries] : keptEntries_)
        if (auto it = entries.find(key); it != entries.end()) {
            entries.erase(it);
            erased = true;
        }
    auto it = values_.find(key);
    if (it == values_.end()) return erased;
    values_.erase(it);
    return true;
}

void PrefValues::Clear() {
    values_.clear();
    keptMembers_.clear();
    keptEntries_.clear();
}

// Unknown top-level members and unreadable entries both count, each as one.
std::size_t PrefValues::keptCount() const {
    std::size_t n = keptMembers_.size();
    for (const auto& [section, entries] : keptEntries_) n += entries.size();
    return n;
}

std::string PrefValues::ToText() const {
    Json ints = Json::object(), floats = Json::object(), strings = Json::object();
    for (const auto& [key, value] : values_) {
        if (auto* i = std::get_if<int>(&value)) ints[key] = *i;
        else if (auto* f = std::get_if<float>(&value)) floats[key] = FloatToJson(*f);
        else strings[key] = std::get<std::string>(value);
    }
    // The three sections are written even when empty. Kept entries go in afterwards without
    // overwriting a typed value, because Parse and Set leave no key in both places.
    Json root = {{"version", version_}, {"int", ints}, {"float", floats}, {"string", strings}};
    // Kept text was dumped from parsed JSON, so it parses again.
    for (const auto& [section, entries] : keptEntries_)
        for (const auto& [key, text] : entries) root[section][key] = JsonParser::Parse(text, kMaxDepth).value;
    for (const auto& [name, text] : keptMembers_) root[name] = JsonParser::Parse(text, kMaxDepth).value;
    return root.dump(2) + "\n";
}

// Returns nullopt with `error` set when the text as a whole is unusable. A single bad entry does
// not fail the load: it is kept as text and described in `problems`, which may be null.
std::optional<PrefValues> PrefValues::Parse(std::string_view text, std::string& error, std::vector<std::string>* problems) {
    JsonParser::Result parsed = JsonParser::Parse(text, kMaxDepth);
    if (!parsed) {
        error = parsed.failure == JsonParser::Failure::TooDeep ? parsed.detail : "not valid JSON";
        return std::nullopt;
    }
    Json root = std::move(parsed.value);
    if (!root.is_object()) {
        error = "the top level is not an object";
        return std::nullopt;
    }
    auto note = [&](std::string line) {
        if (problems) problems->push_back(std::move(line));
    };
    PrefValues out;
    for (const auto& [section, entries] : root.items()) {
        // A section that is not an object is passed over here and rejected in the second loop.
        if (!IsSection(section) || !entries.is_object()) continue;
        for (const auto& [key, j] : entries.items()) {
            if (auto value = ValueFromJson(section, j)) {
                // Typed values share one map across sections, and the library walks members in
                // name order. A key readable in both "int" and "string" therefore ends up with its
                // string value.
                out.values_[key] = std::move(*value);
            } else {
                out.keptEntries_[section][key] = j.dump();
                note("key \"" + key + "\" in \"" + section + "\" has a value of the wrong kind (" + Shown(j) +
                     "); it reads as its default and is kept in the file");
            }
        }
    }
    for (const auto& [name, member] : root.items()) {
        if (IsSection(name)) {
            if (!member.is_object()) {
                // Fails the whole load: reading on would treat every value of that kind as absent,
                // and the next write would replace the section.
                error = "section \"" + name + "\" is not an object";
                return std::nullopt;
            }
        } else if (name == "version") {
            // A higher version than kVersion is preserved, so saving does not relabel a newer file
            // as older. A lower or negative one is raised to kVersion.
            if (member.is_number_integer())
                out.version_ = std::max(kVersion, static_cast<int>(std::clamp<std::int64_t>(
                                                      member.get<std::int64_t>(), 0, std::numeric_limits<int>::max())));
            else
                note("the version " + Shown(member) + " is not a number; it is written as " + std::to_string(kVersion));
        } else {
            // Stored as text and parsed again by ToText. The name cannot clash there, since
            // sections and "version" took the branches above.
            out.keptMembers_[name] = member.dump();
            note("unknown member \"" + name + "\" is kept as it is");
        }
    }
    // A key readable in one section and unreadable in another: the readable value counts.
    for (auto& [section, entries] : out.keptEntries_)
        std::erase_if(entries, [&](const auto& e) { return out.values_.count(e.first) > 0; });
    return out;
}

}  // namespace engine
