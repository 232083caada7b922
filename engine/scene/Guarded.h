#pragma once
// Runs one component callback so that a failing component cannot take the frame down with
// it: an exception is reported with the component's type, hook and object, and play goes on.
#include <exception>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

template <typename F>
void Guarded(Component* c, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        LogError("Exception in ", c->typeName().empty() ? std::string("component") : c->typeName(), ".", what, " on '",
                 c->gameObject() ? c->gameObject()->name() : std::string("?"), "': ", e.what());
    }
}

}  // namespace engine
