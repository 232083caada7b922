/*
 * Gives objects their ids and passes destroy requests to the current engine, ignoring null or dead
 * objects.
 */
#include "engine/scene/Object.h"

#include "engine/scene/Engine.h"

namespace engine {

namespace {
std::int64_t NextId() {
    if (auto* e = Engine::TryCurrent()) return e->NextInstanceId();
    // Ids made without an engine start at 1,000,000,001, far above an engine's own, which start at
    // 1.
    static std::int64_t detached = 1'000'000'000;
    return ++detached;
}
}  // namespace

Object::Object() : id_(NextId()) {}

void Object::Destroy(Object* obj) { Destroy(obj, 0.0f); }

void Object::Destroy(Object* obj, float delaySeconds) {
    if (!obj || !obj->IsAlive()) return;
    // A delayed request leaves the flag false while it waits.
    if (delaySeconds <= 0.0f) obj->destroyPending_ = true;
    Engine::Current().QueueDestroy(obj, delaySeconds);
}

void Object::DestroyImmediate(Object* obj) {
    if (!obj || !obj->IsAlive()) return;
    Engine::Current().DestroyNow(obj);
}

}  // namespace engine
