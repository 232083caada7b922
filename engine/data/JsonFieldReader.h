#pragma once
// Reads one JSON object into the fields a Reflect names. Keys the object lacks keep the value
// the constructor gave; a key Reflect does not name, or a value of the wrong kind, is a
// ContentError naming the file, the object path and the field. "asset:" values are loaded
// through the asset database at once; "#id" values are handed back for the caller to resolve
// once every object of the file exists.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/FieldVisitor.h"

namespace engine {

class AssetDatabase;

class JsonFieldReader final : public FieldVisitor {
public:
    struct PendingReference {
        std::string id;  // without the '#'
        RefAccess access;
        std::string file, objectPath, field;
    };
    struct Context {
        std::string file;
        std::string objectPath;
        AssetDatabase* assets = nullptr;
        std::vector<PendingReference>* references = nullptr;  // null: "#id" is not allowed here
    };

    // Reads `object` through `reflect`. `owner` prefixes field names in messages ("TubeHead"
    // gives "TubeHead._speed"); `reserved` keys belong to the caller and are skipped.
    static void Read(const nlohmann::json& object, const Context& context, const std::string& owner,
                     std::initializer_list<std::string_view> reserved, const std::function<void(FieldVisitor&)>& reflect);

    void Int(std::string_view name, int& value) override;
    void Float(std::string_view name, float& value) override;
    void Bool(std::string_view name, bool& value) override;
    void String(std::string_view name, std::string& value) override;
    void Vector(std::string_view name, float* components, int count) override;
    void Rotation(std::string_view name, Quaternion& value) override;
    void Enum(std::string_view name, int& value, std::span<const EnumName> names) override;
    void Struct(std::string_view name, const StructAccess& access) override;
    void List(std::string_view name, const ListAccess& access) override;
    void Reference(std::string_view name, const RefAccess& access) override;
    void AssetReference(std::string_view name, const AssetAccess& access) override;

private:
    JsonFieldReader(const Context& context, std::string path) : context_(context), path_(std::move(path)) {}

    // The value for `name`: the current list element, or the object's key (null if absent).
    const nlohmann::json* Take(std::string_view name);
    std::string PathOf(std::string_view name) const;
    [[noreturn]] void Fail(std::string_view name, const std::string& problem) const;
    [[noreturn]] void Expected(std::string_view name, const std::string& what, const nlohmann::json& got) const;
    void ReadObject(const nlohmann::json& object, std::initializer_list<std::string_view> reserved,
                    const std::function<void(FieldVisitor&)>& reflect);

    const Context& context_;
    std::string path_;
    const nlohmann::json* object_ = nullptr;
    const nlohmann::json* element_ = nullptr;
    std::vector<std::string_view> consumed_;
};

}  // namespace engine
