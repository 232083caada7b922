#pragma once
// The axis a movable obstacle slides along or turns about.
#include <span>

#include "engine/base/FieldVisitor.h"

enum class Axes { X = 0, Y = 1, Z = 2 };

std::span<const engine::EnumName> EnumNames(Axes);
