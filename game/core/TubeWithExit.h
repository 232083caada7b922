#pragma once
// One pairing of a level: the tube and the exit it must enter.
#include "engine/base/Ref.h"

class Tube;
class TubeExit;
namespace engine {
class FieldVisitor;
}

struct TubeWithExit {
    engine::Ref<::Tube> Tube;
    engine::Ref<::TubeExit> Exit;

    void Reflect(engine::FieldVisitor& v);
};
