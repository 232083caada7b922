#pragma once
// How the animator applies the properties that live on components of higher layers (the
// interface's rect transforms, graphics, canvas groups and images). Those layers register an
// applier per property at start-up, so this layer never includes them; a property nobody
// registered is one nothing on the object takes.
#include "engine/anim/AnimationClip.h"
#include "engine/base/Math.h"

namespace engine {
class GameObject;
}

namespace engine::anim {

// Sets `value` on what `go` has for the property; false when it has nothing that takes it.
using PropertyApplier = bool (*)(GameObject& go, const Vector4& value);
// Reads the property's current value from `go` (a cross-fade starts from it); false when it
// has nothing that holds it.
using PropertyReader = bool (*)(GameObject& go, Vector4& value);

class AnimatedPropertyRegistry {
public:
    // Registers for the life of the program (at static-initialisation time, as a file-scope
    // object: `static const AnimatedPropertyRegistry::Entry e(AnimatedProperty::Alpha, &f);`).
    struct Entry {
        Entry(AnimatedProperty property, PropertyApplier apply, PropertyReader read);
    };
    // The registered applier or reader, or null.
    static PropertyApplier Find(AnimatedProperty property);
    static PropertyReader FindReader(AnimatedProperty property);
};

}  // namespace engine::anim
