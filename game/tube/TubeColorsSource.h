#pragma once
// What ColorsSource and EyesColorsSource share: one colour table and a strict lookup that
// names the asset when a colour was never filled in.
#include <string>

#include "engine/data/Asset.h"
#include "game/tube/ColorByTubesColor.h"

class TubeColorsSource : public engine::Asset {
public:
    // Throws engine::ArgumentException "Цвет {0} не был инициализирован. Инициализируйте его в
    // {1}" for a colour without an entry.
    engine::Color GetColor(TubeColors color) const;
    ColorByTubesColor& Colors() { return _colors; }

    void Reflect(engine::FieldVisitor& v) override;

protected:
    // The fixed path the asset is loaded from, named in the error message.
    virtual std::string SourcePath() const = 0;

private:
    ColorByTubesColor _colors;
};
