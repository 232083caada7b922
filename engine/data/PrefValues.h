#pragma once
// The typed key-value map behind every preference store, and its text form. The text keeps
// each value's kind, so an int saved stays an int and a float 2.0 stays a float.
//
// Reading is forgiving so that one odd value never costs a player their progress: a key whose
// value has the wrong kind is left out (its reader gets the default) and reported, and members
// this version does not know (a section a newer version adds, a key it cannot read) are kept
// as they were and written back unchanged. Only text that is not a save at all is refused.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using PrefValue = std::variant<int, float, std::string>;

class PrefValues {
public:
    // Written into every file; a file from a newer version keeps its higher number.
    static constexpr int kVersion = 1;
    // Deeper nesting than this is not a save (and would take the stack to write back).
    static constexpr int kMaxDepth = 32;

    const PrefValue* Find(std::string_view key) const;
    void Set(std::string_view key, PrefValue value);
    bool Erase(std::string_view key);
    void Clear();
    // Every key with a value, in order.
    std::vector<std::string> Keys() const;
    bool empty() const { return values_.empty(); }
    std::size_t size() const { return values_.size(); }
    int version() const { return version_; }
    // Members kept only to be written back: unknown sections and unreadable keys.
    std::size_t keptCount() const;

    // {"version": 1, "int": {...}, "float": {...}, "string": {...}} plus whatever was kept;
    // non-finite floats are written as "NaN", "Infinity" or "-Infinity" because JSON
    // numbers cannot hold them.
    std::string ToText() const;
    // Nullopt (and a reason in `error`) only when the text is not a save: not JSON, not an
    // object, nested too deep, or a value section that is not an object. Each key or member
    // that is left unread adds a line to `problems`.
    static std::optional<PrefValues> Parse(std::string_view text, std::string& error,
                                           std::vector<std::string>* problems = nullptr);

    bool operator==(const PrefValues&) const = default;

private:
    std::map<std::string, PrefValue, std::less<>> values_;
    // Unknown top-level members, as JSON text, by name.
    std::map<std::string, std::string, std::less<>> keptMembers_;
    // Unreadable entries of the value sections, as JSON text: section -> key -> value.
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> keptEntries_;
    int version_ = kVersion;
};

}  // namespace engine
