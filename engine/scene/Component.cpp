/*
 * Forwards a component's coroutines and delayed calls to the current engine, passing itself as
 * owner where one is needed, and turns changes of the enabled switch into engine calls.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"

namespace engine {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // The switch is already stored here, so a component that is not yet awake or sits on an
    // inactive object just remembers it. Past this point liveEnabled_ prevents enabling or
    // disabling twice in a row.
    if (!gameObject_ || !IsAlive() || !awoken_ || !gameObject_->activeInHierarchy()) return;
    auto& engine = Engine::Current();
    if (value && !liveEnabled_) engine.EnableComponent(this);
    if (!value && liveEnabled_) engine.DisableComponent(this);
}

CoroutineHandle Component::StartCoroutine(Coroutine routine) { return Engine::Current().StartCoroutine(this, std::move(routine)); }
void Component::StopCoroutine(const CoroutineHandle& handle) { Engine::Current().StopCoroutine(handle); }
void Component::StopAllCoroutines() { Engine::Current().StopAllCoroutines(this); }

void Component::Invoke(const std::string& name, float delaySeconds, std::function<void()> call) {
    Engine::Current().Invoke(this, name, delaySeconds, std::move(call));
}
void Component::CancelInvoke(const std::string& name) { Engine::Current().CancelInvoke(this, &name); }
// A null name stands for all of this component's pending calls.
void Component::CancelInvoke() { Engine::Current().CancelInvoke(this, nullptr); }
bool Component::IsInvoking(const std::string& name) const { return Engine::Current().IsInvoking(this, name); }

}  // namespace engine
