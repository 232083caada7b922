/*
 * Hands the pair's two references to the field visitor under fixed names.
 */
#include "game/core/TubeWithExit.h"

#include "engine/base/FieldVisitor.h"
#include "game/tube/Tube.h"
#include "game/tube/TubeExit.h"

void TubeWithExit::Reflect(engine::FieldVisitor& v) {
    v.Field("Tube", Tube);
    v.Field("Exit", Exit);
}
