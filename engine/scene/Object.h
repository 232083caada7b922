#pragma once
// The base of everything the scene holds: a name, an instance id and a lifetime that Refs
// watch. Destroy takes effect at the end of the frame; DestroyImmediate at once.
#include <cstdint>
#include <string>

#include "engine/base/Ref.h"

namespace engine {

class Object : public Lifetime {
public:
    Object();
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    std::int64_t GetInstanceID() const { return id_; }

    // True once Destroy has been asked for (the object still works until the frame ends).
    bool IsDestroyPending() const { return destroyPending_; }

    static void Destroy(Object* obj);
    static void Destroy(Object* obj, float delaySeconds);
    static void DestroyImmediate(Object* obj);

protected:
    friend class Engine;
    friend class GameObject;
    void MarkDestroyed() { MarkDead(); }
    bool destroyPending_ = false;

private:
    std::string name_;
    std::int64_t id_;
};

// An object that is absent or destroyed counts as none.
inline bool IsAlive(const Object* o) { return o && o->IsAlive(); }

}  // namespace engine
