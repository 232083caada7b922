#pragma once
// How a skin file describes one material of its pattern: shader, base colour and gloss. The
// skin turns each into an engine material when it is loaded.
#include <string>

#include "engine/base/Math.h"
#include "engine/render/Material.h"

namespace engine {
class FieldVisitor;
}

struct SkinMaterialData {
    std::string shader = "Lit";
    engine::Color color{1, 1, 1, 1};
    float glossiness = 0.6f;

    engine::MaterialPtr Create(const std::string& name) const;
    void Reflect(engine::FieldVisitor& v);
};
