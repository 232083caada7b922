#pragma once
// Local scales of a segment's three bones (written by the pumping animation).
#include "engine/base/Math.h"

struct TubeScale {
    engine::Vector3 EnterScale{1, 1, 1};
    engine::Vector3 MiddleScale{1, 1, 1};
    engine::Vector3 ExitScale{1, 1, 1};
};
