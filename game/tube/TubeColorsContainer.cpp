/*
 * Maps each tube colour to its own field through two switches, one for reading and one for
 * writing. A new enumeration value needs a case in both and a line in Reflect.
 */
#include "game/tube/TubeColorsContainer.h"

engine::Color TubeColorsContainer::GetColor(TubeColors color) const {
    switch (color) {
        case TubeColors::Red: return _red;
        case TubeColors::Blue: return _blue;
        case TubeColors::Orange: return _orange;
        case TubeColors::Green: return _green;
        case TubeColors::Violet: return _violet;
    }
    // Reached only for a number outside the enumeration, which reads as opaque white.
    return {1, 1, 1, 1};
}

// A value outside the enumeration changes nothing.
void TubeColorsContainer::SetColor(TubeColors color, const engine::Color& value) {
    switch (color) {
        case TubeColors::Red: _red = value; break;
        case TubeColors::Blue: _blue = value; break;
        case TubeColors::Orange: _orange = value; break;
        case TubeColors::Green: _green = value; break;
        case TubeColors::Violet: _violet = value; break;
    }
}

void TubeColorsContainer::Reflect(engine::FieldVisitor& v) {
    v.Field("_red", _red);
    v.Field("_orange", _orange);
    v.Field("_green", _green);
    v.Field("_blue", _blue);
    v.Field("_violet", _violet);
}
