#pragma once
// The reflection list. Every serializable class names its fields once:
//
//     void Reflect(engine::FieldVisitor& v) override {
//         v.Field("_speed", _speed);
//         v.Field("_color", _color);        // an enum: int, or its name when EnumNames exists
//         v.Field("_head", _head);          // Ref<TubeHead>: "#id" in the same file
//         v.Field("_skin", _skin);          // std::shared_ptr<TubeSkin>: "asset:skins/zebra.json"
//     }
//
// Loading, writing and error messages all come from that list. Supported field types: int,
// float, bool, std::string, enums, Vector2/3/4 (Color is Vector4), Quaternion (Euler degrees
// in content), std::vector<T>, plain structs with their own Reflect (and an optional
// OnAfterDeserialize() called after they are read), Ref<T> to objects and components, and
// std::shared_ptr<T> to assets (T derived from engine::Asset).
#include <array>
#include <concepts>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace engine {

class Asset;
class Object;

// Names of an enum's values, for content that says "Red" rather than 0. Provide them with an
// overload found next to the enum:
//     inline std::span<const engine::EnumName> EnumNames(TubeColors) { static const ... }
struct EnumName {
    int value;
    const char* name;
};

namespace detail {
// The compiler spells T in this function's own name ("... [with T = TubeHead]" or
// "... [T = TubeHead]"), so type names come without a demangler in the program.
template <typename T>
constexpr std::string_view SignatureNaming() { return __PRETTY_FUNCTION__; }

constexpr std::string_view TypeFromSignature(std::string_view signature) {
    std::size_t at = signature.find("T = ");
    if (at == std::string_view::npos) return signature;
    at += 4;
    // GCC adds the typedefs the signature uses after a ';'.
    std::size_t end = signature.find(';', at);
    if (end == std::string_view::npos) end = signature.rfind(']');
    return signature.substr(at, end - at);
}

// Content authors know our types without the namespace.
inline constexpr std::string_view kOwnNamespace = "engine::";

// Writes name without our namespace into out (when given, room for the result); returns
// the length of the result. At compile time for TypeNameView, at run time for type_info names.
constexpr std::size_t WithoutOwnNamespace(std::string_view name, char* out) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < name.size();) {
        if (name.substr(i, kOwnNamespace.size()) == kOwnNamespace) {
            i += kOwnNamespace.size();
        } else {
            if (out) out[n] = name[i];
            ++n;
            ++i;
        }
    }
    return n;
}

template <typename T>
struct TypeNameText {
    static constexpr std::string_view full = TypeFromSignature(SignatureNaming<T>());
    static constexpr std::size_t length = WithoutOwnNamespace(full, nullptr);
    // Only the trimmed name is kept in the program, not the whole signature.
    static constexpr auto text = [] {
        std::array<char, length + 1> out{};
        WithoutOwnNamespace(full, out.data());
        return out;
    }();
};
}  // namespace detail

// A readable C++ type name for messages ("TubeHead", "std::vector<int>"), known at compile time.
template <typename T>
constexpr std::string_view TypeNameView() {
    return {detail::TypeNameText<T>::text.data(), detail::TypeNameText<T>::length};
}
template <typename T>
std::string TypeNameOf() { return std::string(TypeNameView<T>()); }
// The name of an object's dynamic type, for messages where only its type_info is at hand:
// plain classes ("Prefab", "datatest::Marker") read as written; anything more involved
// comes out in the compiler's own spelling. Registered types have better names
// (Component::typeName, Asset::typeName); prefer those.
std::string ReadableTypeName(const std::type_info& type);

namespace detail {
template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <typename T>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {};
template <typename T>
struct IsSharedPtr : std::false_type {};
template <typename T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <typename T>
inline constexpr bool kDependentFalse = false;
}  // namespace detail

class FieldVisitor;

template <typename T>
concept Reflectable = requires(T& t, FieldVisitor& v) { t.Reflect(v); };

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumNames(e) } -> std::convertible_to<std::span<const EnumName>>;
};

class FieldVisitor {
public:
    // A nested struct, seen through its own Reflect.
    struct StructAccess {
        void* object;
        void (*reflect)(void* object, FieldVisitor& v);
        void (*afterRead)(void* object);  // OnAfterDeserialize, or null
        std::string_view typeName;
    };
    // A std::vector<T>; element(i) visits item i as a field of the given name.
    struct ListAccess {
        void* vector;
        std::size_t (*size)(const void* vector);
        void (*resize)(void* vector, std::size_t n);
        void (*element)(void* vector, std::size_t i, FieldVisitor& v, std::string_view name);
    };
    // A Ref<T>: get reads the target, assign takes an object or component of T's kind (or
    // null) and returns false, leaving the field as it was, for any other.
    struct RefAccess {
        void* ref;
        Object* (*get)(const void* ref);
        bool (*assign)(void* ref, Object* target);
        std::string_view typeName;  // T's, for messages
    };
    // A std::shared_ptr<T> to an asset.
    struct AssetAccess {
        void* pointer;
        std::shared_ptr<Asset> (*get)(const void* pointer);
        bool (*assign)(void* pointer, const std::shared_ptr<Asset>& asset);
        std::string_view typeName;
    };

    virtual ~FieldVisitor() = default;

    template <typename T>
    void Field(std::string_view name, T& value);

    virtual void Int(std::string_view name, int& value) = 0;
    virtual void Float(std::string_view name, float& value) = 0;
    virtual void Bool(std::string_view name, bool& value) = 0;
    virtual void String(std::string_view name, std::string& value) = 0;
    virtual void Vector(std::string_view name, float* components, int count) = 0;
    virtual void Rotation(std::string_view name, Quaternion& value) = 0;
    virtual void Enum(std::string_view name, int& value, std::span<const EnumName> names) = 0;
    virtual void Struct(std::string_view name, const StructAccess& access) = 0;
    virtual void List(std::string_view name, const ListAccess& access) = 0;
    virtual void Reference(std::string_view name, const RefAccess& access) = 0;
    virtual void AssetReference(std::string_view name, const AssetAccess& access) = 0;

private:
    template <typename T>
    static RefAccess MakeRefAccess(Ref<T>& ref);
};

template <typename T>
FieldVisitor::RefAccess FieldVisitor::MakeRefAccess(Ref<T>& ref) {
    RefAccess a;
    a.ref = &ref;
    a.get = [](const void* r) -> Object* { return static_cast<const Ref<T>*>(r)->Get(); };
    a.assign = [](void* r, Object* target) -> bool {
        auto& out = *static_cast<Ref<T>*>(r);
        if (!target) {
            out.Reset();
            return true;
        }
        // Only an exact kind is taken here; the content reader tries an object's components
        // (or a component's object) when the field wants the other.
        if (auto* exact = dynamic_cast<T*>(target)) {
            out.Reset(exact);
            return true;
        }
        return false;
    };
    a.typeName = TypeNameView<T>();
    return a;
}

template <typename T>
void FieldVisitor::Field(std::string_view name, T& value) {
    if constexpr (std::is_same_v<T, int>) {
        Int(name, value);
    } else if constexpr (std::is_same_v<T, float>) {
        Float(name, value);
    } else if constexpr (std::is_same_v<T, bool>) {
        Bool(name, value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        String(name, value);
    } else if constexpr (std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> || std::is_same_v<T, Vector4>) {
        Vector(name, &value[0], static_cast<int>(T::length()));
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        Rotation(name, value);
    } else if constexpr (std::is_enum_v<T>) {
        int raw = static_cast<int>(value);
        if constexpr (NamedEnum<T>)
            Enum(name, raw, EnumNames(value));
        else
            Enum(name, raw, {});
        value = static_cast<T>(raw);
    } else if constexpr (detail::IsVector<T>::value) {
        ListAccess a;
        a.vector = &value;
        a.size = [](const void* v) { return static_cast<const T*>(v)->size(); };
        a.resize = [](void* v, std::size_t n) { static_cast<T*>(v)->resize(n); };
        a.element = [](void* v, std::size_t i, FieldVisitor& fv, std::string_view n) {
            auto& item = (*static_cast<T*>(v))[i];
            fv.Field(n, item);
        };
        List(name, a);
    } else if constexpr (detail::IsRef<T>::value) {
        Reference(name, MakeRefAccess(value));
    } else if constexpr (detail::IsSharedPtr<T>::value) {
        using A = typename T::element_type;
        static_assert(std::is_base_of_v<Asset, A>, "asset fields are std::shared_ptr<T> with T derived from engine::Asset");
        AssetAccess a;
        a.pointer = &value;
        a.get = [](const void* p) -> std::shared_ptr<Asset> { return *static_cast<const T*>(p); };
        a.assign = [](void* p, const std::shared_ptr<Asset>& asset) -> bool {
            auto typed = std::dynamic_pointer_cast<A>(asset);
            if (asset && !typed) return false;
            *static_cast<T*>(p) = std::move(typed);
            return true;
        };
        a.typeName = TypeNameView<A>();
        AssetReference(name, a);
    } else if constexpr (Reflectable<T>) {
        StructAccess a;
        a.object = &value;
        a.reflect = [](void* o, FieldVisitor& v) { static_cast<T*>(o)->Reflect(v); };
        a.afterRead = nullptr;
        if constexpr (requires(T& t) { t.OnAfterDeserialize(); })
            a.afterRead = [](void* o) { static_cast<T*>(o)->OnAfterDeserialize(); };
        a.typeName = TypeNameView<T>();
        Struct(name, a);
    } else {
        static_assert(detail::kDependentFalse<T>, "this field type cannot be serialized");
    }
}

}  // namespace engine

