#pragma once
// The pose of one segment or one recorded waypoint. A segment's axis is the local up of its
// end rotations: a straight segment of length L has ExitPosition = EnterPosition +
// (EnterRotation * up) * L.
#include "engine/base/Math.h"

struct TubePosition {
    engine::Vector3 EnterPosition{0, 0, 0};
    engine::Quaternion EnterRotation{1, 0, 0, 0};
    engine::Vector3 ExitPosition{0, 0, 0};
    engine::Quaternion ExitRotation{1, 0, 0, 0};

    TubePosition() = default;
    TubePosition(const engine::Vector3& enterPosition, const engine::Quaternion& enterRotation,
                 const engine::Vector3& exitPosition, const engine::Quaternion& exitRotation)
        : EnterPosition(enterPosition), EnterRotation(enterRotation), ExitPosition(exitPosition), ExitRotation(exitRotation) {}
    bool operator==(const TubePosition&) const = default;
};
