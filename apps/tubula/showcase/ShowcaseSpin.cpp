/*
 * Turns its object a little each frame, scaled by the frame time, so 90 degrees per second at 1/60
 * s a frame gives 1.5 degrees.
 */
#include "apps/tubula/showcase/ShowcaseSpin.h"

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace tubula {

void ShowcaseSpin::Reflect(engine::FieldVisitor& v) {
    v.Field("axis", axis);
    v.Field("degreesPerSecond", degreesPerSecond);
}

void ShowcaseSpin::Update() {
    engine::Vector3 a = engine::math::Normalized(axis);
    // A zero axis has no direction to turn about, so the rotation stays.
    if (a == engine::Vector3(0)) return;
    float angle = glm::radians(degreesPerSecond * engine::Time::deltaTime());
    transform()->SetLocalRotation(transform()->localRotation() * glm::angleAxis(angle, a));
}

}  // namespace tubula

using tubula::ShowcaseSpin;
TUBULA_REGISTER_COMPONENT(ShowcaseSpin)
