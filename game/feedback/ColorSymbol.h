#pragma once
// One colour-blind symbol: a sprite facing the camera that stays upright however the object
// it sits on (a tube's head) turns, so a triangle always reads as a triangle.
#include "engine/scene/Component.h"
#include "game/tube/TubeColors.h"

class ColorSymbol : public engine::Component {
public:
    TubeColors Color() const { return _color; }
    void SetColor(TubeColors color) { _color = color; }

    void Awake() override { LateUpdate(); }
    void LateUpdate() override;

private:
    TubeColors _color = TubeColors::Red;
};
