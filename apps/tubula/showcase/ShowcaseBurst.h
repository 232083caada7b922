#pragma once
// Confetti: a particle system on its object set up from content, fired once at start (when
// asked) and again by Fire().
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class ParticleSystem;
}

namespace tubula {

class ShowcaseBurst : public engine::Component {
public:
    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    void Fire();
    engine::ParticleSystem* particles() const { return particles_; }

private:
    int count = 40;
    float speed = 6.0f;
    float lifetime = 1.4f;
    float size = 0.22f;
    std::vector<engine::Color> colors;
    bool fireOnStart = true;

    engine::ParticleSystem* particles_ = nullptr;
};

}  // namespace tubula
