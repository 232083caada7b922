/*
 * Keeps the light registered with the RenderWorld while it is enabled. OnDisable uses the pointer
 * OnEnable stored, so without an earlier enable it does nothing.
 */
#include "engine/render/Light.h"

#include "engine/base/FieldVisitor.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"

namespace engine {

void Light::Reflect(FieldVisitor& v) {
    v.Field("color", color_);
    v.Field("intensity", intensity_);
}

Vector3 Light::direction() const { return math::Normalized(transform()->forward()); }

void Light::OnEnable() {
    world_ = &Engine::Current().GetSystem<RenderWorld>();
    world_->AddLight(this);
}

void Light::OnDisable() {
    if (world_) world_->RemoveLight(this);
    world_ = nullptr;
}

}  // namespace engine

using engine::Light;
TUBULA_REGISTER_COMPONENT(Light)
