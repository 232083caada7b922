#pragma once
// Component types by name, so content files can say {"type": "TubeMovement"}.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class ComponentRegistry {
public:
    using Factory = std::function<Component*(GameObject&)>;

    template <typename T>
    static void Register(const std::string& typeName) {
        Entries()[typeName] = [typeName](GameObject& go) -> Component* {
            auto owned = std::make_unique<T>();
            owned->typeName_ = typeName;
            return go.AddComponent(std::move(owned), HookMaskOf<T>());
        };
    }
    static bool Has(const std::string& typeName);
    // Adds a component of the named type; null for an unknown type.
    static Component* Create(const std::string& typeName, GameObject& target);
    static std::vector<std::string> Names();

private:
    static std::map<std::string, Factory>& Entries();
};

// Registers T under its name at static-initialisation time:
//   TUBULA_REGISTER_COMPONENT(TubeMovement)
#define TUBULA_REGISTER_COMPONENT(Type) \
    TUBULA_REGISTER_COMPONENT_AS(Type, #Type)
#define TUBULA_REGISTER_COMPONENT_AS(Type, Name)                                             \
    namespace {                                                                            \
    [[maybe_unused]] const bool tubulaRegistered_##Type##_ =                               \
        (::engine::ComponentRegistry::Register<Type>(Name), true);                         \
    }

}  // namespace engine
