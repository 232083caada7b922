#pragma once
// A coin lying in a level: it spins about its up axis and is picked up by the first tube head
// that touches it (one coin into the wallet, particles, the pick-up sound, a haptic tick).
// Anything else touching it is ignored.
#include <cstdint>
#include <memory>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Prefab;
}

class Coin : public engine::Component {
public:
    static constexpr float PickUpParticlesLifetime = 5.0f;

    // Raised once, when the coin is picked up.
    engine::Event<> Collected;

    // Where and in which frame the latest coin was picked up, so an interface that shows the
    // addition can start it from there.
    struct PickUp {
        engine::Vector3 position{0, 0, 0};
        std::int64_t frame = -1;
    };
    static const PickUp& LastPickUp();
    static void ResetState();

    bool IsCollected() const { return _collected; }

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    // A coin made a trigger in its template is picked up the same way.
    void OnTriggerEnter(engine::Collider* other) override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    engine::Coroutine Spin();
    void Collect();
    void Touched(engine::GameObject* other);

    float _rotationSpeed = 180.0f;  // degrees per second
    std::shared_ptr<engine::Prefab> _pickUpParticles;
    bool _collected = false;
};
