#pragma once
// The former home of the reflection list, kept so code written against it still builds:
// new code includes engine/base/FieldVisitor.h (and engine/scene/GameObject.h if it needs it).
#include "engine/base/FieldVisitor.h"
#include "engine/scene/GameObject.h"
