/*
 * Hangs a hat on the mount transform and remembers it, so CurrentHat gives the last hat passed to
 * SetHat.
 */
#include "game/tube/TubeHatParent.h"

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "game/tube/Hat.h"

TUBULA_REGISTER_COMPONENT(TubeHatParent)

Hat* TubeHatParent::CurrentHat() const { return _currentHat.Get(); }

// Without a _hatPoint the component's own transform is the mount.
engine::Transform* TubeHatParent::HatPoint() const { return _hatPoint ? _hatPoint.Get() : transform(); }

void TubeHatParent::SetHat(Hat* hat) {
    if (!hat) return;
    engine::Transform* t = hat->transform();
    t->SetParent(HatPoint(), false);
    // The zero pose is relative to the mount, so the parent is set first.
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalRotation(engine::math::Identity);
    _currentHat.Reset(hat);
}

void TubeHatParent::Reflect(engine::FieldVisitor& v) { v.Field("_hatPoint", _hatPoint); }
