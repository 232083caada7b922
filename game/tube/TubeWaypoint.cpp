/*
 * Reads the pose from the object's transform on each call, so moving the object moves the marker.
 */
#include "game/tube/TubeWaypoint.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"

engine::Vector3 TubeWaypoint::Position() const { return transform()->position(); }
engine::Quaternion TubeWaypoint::Rotation() const { return transform()->rotation(); }

TUBULA_REGISTER_COMPONENT(TubeWaypoint)
