#pragma once
// A colour for each tube colour, as the colour assets store it.
#include "engine/base/Math.h"
#include "game/tube/SerializedDictionary.h"
#include "game/tube/TubeColors.h"

class ColorByTubesColor : public SerializedDictionary<TubeColors, engine::Color> {};
