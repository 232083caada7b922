#pragma once
// The game's fixed world frame: the play field is the XY plane, +Z is the depth axis along
// which the ground is found, and tubes float on the camera side (-Z) of the ground.
#include "engine/base/Math.h"

class World {
public:
    static engine::Quaternion Rotation() { return engine::math::Identity; }
    static engine::Vector3 Forward() { return Rotation() * engine::math::Forward; }
    static engine::Vector3 Up() { return engine::Vector3(0, 1, 0); }
    static engine::Vector3 Right() { return engine::Vector3(1, 0, 0); }
};
