/*
 * Exposes the exit's waypoint reference to field visitors and registers the component.
 */
#include "game/tube/TubeExit.h"

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"

void TubeExit::Reflect(engine::FieldVisitor& v) { v.Field("_targetWaypoint", _targetWaypoint); }

TUBULA_REGISTER_COMPONENT(TubeExit)
