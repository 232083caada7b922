/*
 * Fills C++ fields from a JSON object by acting as the visitor that a reflect function hands its
 * fields to. Each visit takes the value stored under the field's name, checks it and writes it; a
 * field with no key keeps the value it already had. Nested structs go back through ReadObject,
 * which swaps the current object and the list of used keys, while path_ grows to name the spot in
 * errors. A problem throws ContentError and ends the read, leaving the fields before it written;
 * the one exception is a list asset that the context allows to be skipped.
 */
#include "engine/data/JsonFieldReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/data/Asset.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/ContentError.h"

namespace engine {
namespace {

using Json = nlohmann::json;

constexpr std::string_view kAssetPrefix = "asset:";

// Keeps error lines short: a dump over 40 bytes becomes its first 37 and "...", 40 in total.
std::string Describe(const Json& j) {
    std::string s = j.dump();
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
}

// Every check comes before the first write, so a false return leaves rgba untouched and the caller
// can report the string.
bool ReadHexColor(const std::string& s, float* rgba, int count) {
    if (count != 4 || (s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    if (!std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) return false;
    // Alpha for the 7-character form; with 9 characters the loop's fourth round overwrites it.
    // "#ff8000" gives 255/255, 128/255, 0/255 and alpha 1.
    rgba[3] = 1.0f;
    for (std::size_t i = 1, k = 0; i < s.size(); i += 2, ++k)
        rgba[k] = static_cast<float>(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f;
    return true;
}

}  // namespace

// Both bounds are inclusive. Only a JSON read can fail here: with any other visitor the cast gives
// null and the value passes unchecked. The error path is built from path_ as it is now, so call
// this from inside the reflect function of the object that owns the field.
void JsonFieldReader::CheckBound(FieldVisitor& v, std::string_view name, int value, int min, int max) {
    auto* reader = dynamic_cast<JsonFieldReader*>(&v);
    if (!reader || (value >= min && value <= max)) return;
    reader->Fail(name, "must be " + std::to_string(min) + " to " + std::to_string(max) + ", got " + std::to_string(value));
}

void JsonFieldReader::Read(const Json& object, const Context& context, const std::string& owner,
                           std::initializer_list<std::string_view> reserved, const std::function<void(FieldVisitor&)>& reflect) {
    JsonFieldReader reader(context, owner);
    if (!object.is_object()) reader.Fail("", "expected an object, got " + Describe(object));
    reader.ReadObject(object, reserved, reflect);
}

// Runs reflect first and looks for unknown keys afterwards, because only the visits show which
// keys exist. Struct calls this while an outer object is still being read, so the outer object and
// its used keys are saved and put back. A throw skips that restore.
void JsonFieldReader::ReadObject(const Json& object, std::initializer_list<std::string_view> reserved,
                                 const std::function<void(FieldVisitor&)>& reflect) {
    const Json* savedObject = object_;
    auto savedConsumed = std::move(consumed_);
    object_ = &object;
    consumed_.clear();
    reflect(*this);
    // The count settles the usual case without a search: 4 keys with 1 reserved leave 3, and 3
    // consumed keys mean nothing is unknown. Only a mismatch starts the key-by-key lookup that
    // finds a name to report.
    std::size_t expected = object.size();
    for (auto key : reserved)
        if (object.contains(key)) --expected;
    if (consumed_.size() != expected) {
        for (const auto& [key, value] : object.items()) {
            bool known = std::find(consumed_.begin(), consumed_.end(), key) != consumed_.end() ||
                         std::find(reserved.begin(), reserved.end(), key) != reserved.end();
            if (!known) Fail(key, "unknown field");
        }
    }
    object_ = savedObject;
    consumed_ = std::move(savedConsumed);
}

// A pending list element is handed out once, whatever the name, and cleared, so that the fields
// inside that element are looked up in object_ again. It is not recorded as consumed, since it is
// no key of the object. Null means the key is absent.
const Json* JsonFieldReader::Take(std::string_view name) {
    if (element_) return std::exchange(element_, nullptr);
    auto it = object_->find(name);
    if (it == object_->end()) return nullptr;
    consumed_.push_back(it.key());
    return &*it;
}

// With path_ "Tube._points", the name "x" gives "Tube._points.x", "[2]" gives "Tube._points[2]",
// and an empty name gives the path itself.
std::string JsonFieldReader::PathOf(std::string_view name) const {
    if (name.empty()) return path_;
    if (path_.empty()) return std::string(name);
    if (name.front() == '[') return path_ + std::string(name);
    return path_ + "." + std::string(name);
}

// Always throws, and so does Expected; the callers rely on this and go on without a return.
void JsonFieldReader::Fail(std::string_view name, const std::string& problem) const {
    throw ContentError(context_.file, context_.objectPath, PathOf(name), problem);
}

void JsonFieldReader::Expected(std::string_view name, const std::string& what, const Json& got) const {
    Fail(name, "expected " + what + ", got " + Describe(got));
}

void JsonFieldReader::Int(std::string_view name, int& value) {
    const Json* j = Take(name);
    if (!j) return;
    // The library keeps unsigned and signed integers apart, so each kind is compared in its own
    // type; reading a huge unsigned value as signed could wrap it into range. 2147483648 is
    // refused, and so is 3.0, which is stored as a float.
    if (j->is_number_unsigned() && j->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
        value = static_cast<int>(j->get<std::uint64_t>());
    } else if (j->is_number_integer() && !j->is_number_unsigned() && j->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
               j->get<std::int64_t>() <= std::numeric_limits<int>::max()) {
        value = static_cast<int>(j->get<std::int64_t>());
    } else {
        Expected(name, "a 32-bit integer", *j);
    }
}

// A JSON number as a finite float; nullopt beyond float's range (1e39 would be infinite).
std::optional<float> JsonFieldReader::FiniteFloat(const Json& j) {
    if (!j.is_number()) return std::nullopt;
    const double d = j.get<double>();
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused too.
    if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) return std::nullopt;
    return static_cast<float>(d);
}

void JsonFieldReader::Float(std::string_view name, float& value) {
    const Json* j = Take(name);
    if (!j) return;
    if (!j->is_number()) Expected(name, "a number", *j);
    auto f = FiniteFloat(*j);
    if (!f) Fail(name, "must be a finite number within the float range, got " + Describe(*j));
    value = *f;
}

void JsonFieldReader::Bool(std::string_view name, bool& value) {
    const Json* j = Take(name);
    if (!j) return;
    if (!j->is_boolean()) Expected(name, "true or false", *j);
    value = j->get<bool>();
}

void JsonFieldReader::String(std::string_view name, std::string& value) {
    const Json* j = Take(name);
    if (!j) return;
    if (!j->is_string()) Expected(name, "a string", *j);
    value = j->get<std::string>();
}

void JsonFieldReader::Vector(std::string_view name, float* components, int count) {
    const Json* j = Take(name);
    if (!j) return;
    // A string that is no valid colour, or a count other than 4, falls through to the error below.
    if (j->is_string() && ReadHexColor(j->get<std::string>(), components, count)) return;
    bool ok = j->is_array() && static_cast<int>(j->size()) == count &&
              std::all_of(j->begin(), j->end(), [](const Json& c) { return c.is_number(); });
    if (!ok) Expected(name, "an array of " + std::to_string(count) + " numbers" + (count == 4 ? " or \"#rrggbb[aa]\"" : ""), *j);
    if (!std::all_of(j->begin(), j->end(), [](const Json& c) { return FiniteFloat(c).has_value(); }))
        Fail(name, "must hold finite numbers within the float range, got " + Describe(*j));
    // Written only once all the components have passed, so a bad third number cannot leave the
    // first two changed.
    for (int i = 0; i < count; ++i) components[i] = *FiniteFloat((*j)[static_cast<std::size_t>(i)]);
}

void JsonFieldReader::Rotation(std::string_view name, Quaternion& value) {
    const Json* j = Take(name);
    if (!j) return;
    bool ok = j->is_array() && j->size() == 3 && std::all_of(j->begin(), j->end(), [](const Json& c) { return c.is_number(); });
    if (!ok) Expected(name, "Euler angles in degrees [x, y, z]", *j);
    if (!std::all_of(j->begin(), j->end(), [](const Json& c) { return FiniteFloat(c).has_value(); }))
        Fail(name, "must hold finite angles within the float range, got " + Describe(*j));
    value = math::Euler(*FiniteFloat((*j)[0]), *FiniteFloat((*j)[1]), *FiniteFloat((*j)[2]));
}

// Takes a number or a name. With an empty names list any 32-bit integer is accepted and strings
// are refused; otherwise the number must belong to a listed name, and text must match one exactly,
// including case.
void JsonFieldReader::Enum(std::string_view name, int& value, std::span<const EnumName> names) {
    const Json* j = Take(name);
    if (!j) return;
    std::string choices;
    for (const auto& n : names) choices += std::string(choices.empty() ? "" : ", ") + n.name;
    if (j->is_number_integer()) {
        // The range is checked before the narrowing below, which would otherwise turn a large
        // number into some other, possibly valid, value.
        const bool fits = j->is_number_unsigned()
                              ? j->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                              : j->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                    j->get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) Expected(name, names.empty() ? "a 32-bit integer" : "one of " + choices, *j);
        const int raw = static_cast<int>(j->get<std::int64_t>());
        // A named enum has only the values it names; anything else would be a value no code
        // path expects.
        if (!names.empty() && std::none_of(names.begin(), names.end(), [&](const EnumName& n) { return n.value == raw; }))
            Fail(name, std::to_string(raw) + " is not a value of this field (one of " + choices + ")");
        value = raw;
        return;
    }
    if (j->is_string() && !names.empty()) {
        const auto& text = j->get_ref<const std::string&>();
        for (const auto& n : names) {
            if (text == n.name) {
                value = n.value;
                return;
            }
        }
    }
    Expected(name, names.empty() ? "an integer" : "one of " + choices + " or an integer", *j);
}

void JsonFieldReader::Struct(std::string_view name, const StructAccess& access) {
    const Json* j = Take(name);
    if (!j) return;
    if (!j->is_object()) Expected(name, "an object (" + std::string(access.typeName) + ")", *j);
    // PathOf runs before the exchange stores anything, so it still builds on the outer path.
    std::string savedPath = std::exchange(path_, PathOf(name));
    // No key is reserved in a nested struct, so each one must match a field.
    ReadObject(*j, {}, [&](FieldVisitor& v) { access.reflect(access.object, v); });
    path_ = std::move(savedPath);
    // Runs only when the key was present and the whole struct was read; a struct left at its
    // defaults does not get this call.
    if (access.afterRead) access.afterRead(access.object);
}

void JsonFieldReader::List(std::string_view name, const ListAccess& access) {
    const Json* j = Take(name);
    if (!j) return;
    if (!j->is_array()) Expected(name, "an array", *j);
    if (j->size() > kMaxListLength)
        Fail(name, "has " + std::to_string(j->size()) + " entries; a list holds at most " + std::to_string(kMaxListLength));
    std::string savedPath = std::exchange(path_, PathOf(name));
    // Sized once before any element is read, so this list does not grow while Reference stores
    // accesses to its entries. An empty array empties the list, unlike an absent key.
    access.resize(access.vector, j->size());
    for (std::size_t i = 0; i < j->size(); ++i) {
        // The element travels through element_ because the visit that follows asks by the name
        // "[0]", which is no key. It is cleared afterwards so that an element nobody took cannot
        // be mistaken for the next field's value.
        element_ = &(*j)[i];
        access.element(access.vector, i, *this, "[" + std::to_string(i) + "]");
        element_ = nullptr;
    }
    path_ = std::move(savedPath);
}

void JsonFieldReader::Reference(std::string_view name, const RefAccess& access) {
    const Json* j = Take(name);
    if (!j) return;
    if (j->is_null()) {
        access.assign(access.ref, nullptr);
        return;
    }
    // The size test refuses a lone "#", which would leave an empty id.
    if (!j->is_string() || j->get_ref<const std::string&>().size() < 2 || j->get_ref<const std::string&>()[0] != '#')
        Expected(name, "\"#id\" of an object or component in this file, or null", *j);
    if (!context_.references) Fail(name, "\"#id\" references are only allowed in prefabs and scenes");
    // Only recorded here, with the "#" removed and the place kept for a later error. The stored
    // access still has to be usable when the reference is assigned, so the object being read must
    // not move before then.
    context_.references->push_back(
        {j->get<std::string>().substr(1), access, context_.file, context_.objectPath, PathOf(name)});
}

void JsonFieldReader::AssetReference(std::string_view name, const AssetAccess& access) {
    // Must come before Take, which clears element_. A field of a struct inside a list therefore
    // does not count as a list entry.
    const bool listEntry = element_ != nullptr;
    const Json* j = Take(name);
    if (!j) return;
    if (j->is_null()) {
        access.assign(access.pointer, nullptr);
        return;
    }
    if (!j->is_string() || j->get_ref<const std::string&>().rfind(kAssetPrefix, 0) != 0)
        Expected(name, "\"asset:path\" or null", *j);
    const std::string path = j->get<std::string>().substr(kAssetPrefix.size());
    std::shared_ptr<Asset> asset;
    try {
        asset = context_.assets->LoadOrThrow(path);
    } catch (const ContentError& e) {
        // Outside a list, or without the context's permission, a failed load ends the whole read;
        // the inner error text is kept in the message.
        if (!(listEntry && context_.skipBrokenListAssets)) Fail(name, "cannot load asset:" + path + " (" + e.what() + ")");
        LogError(ContentError(context_.file, context_.objectPath, PathOf(name),
                              "cannot load asset:" + path + " (" + e.what() + "); the entry is skipped")
                     .what());
        // The entry stays in the list as null, so code that walks the list has to expect nulls.
        access.assign(access.pointer, nullptr);
        return;
    }
    // assign returns false when the asset is of another type. This is outside the try, so a wrong
    // type throws even for a list entry whose failed load would have been skipped.
    if (!access.assign(access.pointer, asset))
        Fail(name, "asset:" + path + " is a " + AssetDatabase::KindOf(*asset) + ", not a " + std::string(access.typeName));
}

}  // namespace engine
