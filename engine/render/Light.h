#pragma once
// A directional light: it shines along its transform's forward. The first enabled light
// lights the frame; without one the RenderWorld's default sun is used.
// Content fields: "color", "intensity".
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class RenderWorld;

enum class LightType { Directional };

class Light : public Component {
public:
    LightType type() const { return LightType::Directional; }
    Color color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    float intensity() const { return intensity_; }
    void SetIntensity(float v) { intensity_ = v; }
    Vector3 direction() const;

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(FieldVisitor& v) override;

private:
    friend class RenderWorld;
    Color color_{1, 0.97f, 0.92f, 1};
    float intensity_ = 1.0f;
    RenderWorld* world_ = nullptr;
};

}  // namespace engine
