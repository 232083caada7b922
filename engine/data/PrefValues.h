#pragma once
// The typed key-value map behind every preference store, and its text form. The text keeps
// each value's kind, so an int saved stays an int and a float 2.0 stays a float.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using PrefValue = std::variant<int, float, std::string>;

class PrefValues {
public:
    const PrefValue* Find(std::string_view key) const;
    void Set(std::string_view key, PrefValue value);
    bool Erase(std::string_view key);
    void Clear() { values_.clear(); }
    bool empty() const { return values_.empty(); }
    std::size_t size() const { return values_.size(); }

    // {"int": {...}, "float": {...}, "string": {...}}; non-finite floats are written as
    // "NaN", "Infinity" or "-Infinity" because JSON numbers cannot hold them.
    std::string ToText() const;
    // Nullopt (and a reason in `error`) for anything that is not exactly that shape.
    static std::optional<PrefValues> Parse(std::string_view text, std::string& error);

    bool operator==(const PrefValues&) const = default;

private:
    std::map<std::string, PrefValue, std::less<>> values_;
};

}  // namespace engine
