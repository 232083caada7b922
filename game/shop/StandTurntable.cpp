/*
 * Scales the speed by frame time, so 40 degrees per second turns 20 degrees in half a second at
 * any frame rate.
 */
#include "game/shop/StandTurntable.h"

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

TUBULA_REGISTER_COMPONENT(StandTurntable)

void StandTurntable::Update() { transform()->Rotate(_angularSpeed * engine::Time::deltaTime()); }

void StandTurntable::Reflect(engine::FieldVisitor& v) { v.Field("_angularSpeed", _angularSpeed); }
