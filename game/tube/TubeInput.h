#pragma once
// The tube's input gate: the joystick's displacement reaches the movement model unless a
// forced move or compression has blocked it.
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

class Tube;

class TubeInput : public engine::Component {
public:
    void SetInput(const engine::Vector3& value);
    // A displacement covering `seconds` of steering (see TubeMovement::Move).
    void SetInput(const engine::Vector3& value, float seconds);
    void Block() { _inputIsBlocked = true; }
    void Release() { _inputIsBlocked = false; }
    bool IsBlocked() const { return _inputIsBlocked; }

    void Reflect(engine::FieldVisitor& v) override;

private:
    engine::Ref<Tube> _tube;
    bool _inputIsBlocked = false;
};
