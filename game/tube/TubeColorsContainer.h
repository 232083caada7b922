#pragma once
// One colour per TubeColors value, set in the tube template. The field order differs from
// the enumeration; GetColor maps by name.
#include "engine/base/Math.h"
#include "game/tube/TubeColors.h"

class TubeColorsContainer {
public:
    engine::Color GetColor(TubeColors color) const;
    void SetColor(TubeColors color, const engine::Color& value);

    void Reflect(engine::FieldVisitor& v);

private:
    engine::Color _red{1, 1, 1, 1};
    engine::Color _orange{1, 1, 1, 1};
    engine::Color _green{1, 1, 1, 1};
    engine::Color _blue{1, 1, 1, 1};
    engine::Color _violet{1, 1, 1, 1};
};
