/*
 * Looks colours up in a table that OnAfterDeserialize rebuilds from the stored lists.
 */
#include "game/tube/TubeColorsSource.h"

#include "engine/base/Exceptions.h"

engine::Color TubeColorsSource::GetColor(TubeColors color) const {
    auto it = _colors.find(color);
    // A missing colour is reported, not replaced by a default, so gaps in the asset show up.
    if (it == _colors.end())
        throw engine::ArgumentException("Цвет " + ToString(color) + " не был инициализирован. Инициализируйте его в " +
                                        SourcePath());
    return it->second;
}

void TubeColorsSource::Reflect(engine::FieldVisitor& v) { v.Field("_colors", _colors); }
