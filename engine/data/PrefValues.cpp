#include "engine/data/PrefValues.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using Json = nlohmann::json;

Json FloatToJson(float f) {
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    return f;
}

std::optional<float> FloatFromJson(const Json& j) {
    if (j.is_number()) return j.get<float>();
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
        if (s == "Infinity") return std::numeric_limits<float>::infinity();
        if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
    }
    return std::nullopt;
}

std::optional<int> IntFromJson(const Json& j) {
    if (j.is_number_unsigned()) {
        auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(v);
    }
    if (j.is_number_integer()) {
        auto v = j.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(v);
    }
    return std::nullopt;
}

}  // namespace

const PrefValue* PrefValues::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void PrefValues::Set(std::string_view key, PrefValue value) {
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
}

bool PrefValues::Erase(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return false;
    values_.erase(it);
    return true;
}

std::string PrefValues::ToText() const {
    Json ints = Json::object(), floats = Json::object(), strings = Json::object();
    for (const auto& [key, value] : values_) {
        if (auto* i = std::get_if<int>(&value)) ints[key] = *i;
        else if (auto* f = std::get_if<float>(&value)) floats[key] = FloatToJson(*f);
        else strings[key] = std::get<std::string>(value);
    }
    Json root = {{"int", ints}, {"float", floats}, {"string", strings}};
    return root.dump(2) + "\n";
}

std::optional<PrefValues> PrefValues::Parse(std::string_view text, std::string& error) {
    Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!root.is_object()) {
        error = "the top level is not an object";
        return std::nullopt;
    }
    PrefValues out;
    for (const auto& [section, entries] : root.items()) {
        if (section != "int" && section != "float" && section != "string") {
            error = "unknown section \"" + section + "\"";
            return std::nullopt;
        }
        if (!entries.is_object()) {
            error = "section \"" + section + "\" is not an object";
            return std::nullopt;
        }
        for (const auto& [key, j] : entries.items()) {
            std::optional<PrefValue> value;
            if (section == "int") {
                if (auto i = IntFromJson(j)) value = *i;
            } else if (section == "float") {
                if (auto f = FloatFromJson(j)) value = *f;
            } else if (j.is_string()) {
                value = j.get<std::string>();
            }
            if (!value) {
                error = "key \"" + key + "\" in \"" + section + "\" has a value of the wrong kind";
                return std::nullopt;
            }
            out.Set(key, std::move(*value));
        }
    }
    return out;
}

}  // namespace engine
