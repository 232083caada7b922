/*
 * Spins a coin by a coroutine started in Awake and turns the first touch by a tube head into a
 * pick-up. Collect pays the wallet directly, then tells the rest through the Collected event, the
 * sound player and a haptic tick. The place and frame of the latest pick-up are shared by all
 * coins in one static record.
 */
#include "game/economy/Coin.h"

#include "engine/base/Random.h"
#include "engine/base/StaticState.h"
#include "engine/base/FieldVisitor.h"
#include "engine/data/Instantiate.h"
#include "engine/physics/Collision.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/economy/CoinSoundPlayer.h"
#include "game/economy/MoneyHandler.h"
#include "game/feedback/MyVibration.h"
#include "game/tube/TubeHead.h"

TUBULA_REGISTER_COMPONENT(Coin)

namespace {
// Built on first use, so it exists whichever caller or static initialiser asks first.
Coin::PickUp& LastPickUpState() {
    static Coin::PickUp last;
    return last;
}
const engine::StaticStateReset kReset("Coin", &Coin::ResetState);
}  // namespace

const Coin::PickUp& Coin::LastPickUp() { return LastPickUpState(); }
void Coin::ResetState() { LastPickUpState() = {}; }

void Coin::Reflect(engine::FieldVisitor& v) {
    v.Field("_rotationSpeed", _rotationSpeed);
    v.Field("_pickUpParticles", _pickUpParticles);
}

namespace {
// Turns t about `worldAxis` read as a local axis, which for an untilted coin is its own up.
void TurnAbout(engine::Transform* t, const engine::Vector3& axis, float degrees) {
    // Multiplying on the right applies the turn in the coin's own space; angleAxis needs radians
    // and a unit axis.
    t->SetLocalRotation(t->localRotation() * glm::angleAxis(glm::radians(degrees), glm::normalize(axis)));
}
}  // namespace

void Coin::Awake() {
    engine::Transform* t = transform();
    // Coins of one level start at different angles, so they never spin in step.
    TurnAbout(t, t->up(), engine::Random::Shared().Value() * 360.0f);
    StartCoroutine(Spin());
}

engine::Coroutine Coin::Spin() {
    for (;;) {
        engine::Transform* t = transform();
        // Scaled by frame time: 180 degrees per second over a 0.02 second frame gives 3.6 degrees.
        TurnAbout(t, t->up(), _rotationSpeed * engine::Time::deltaTime());
        co_await engine::NextFrame{};
    }
}

void Coin::OnCollisionEnter(const engine::Collision& collision) {
    if (_collected || !collision.gameObject || !collision.gameObject->GetComponent<TubeHead>()) return;
    Collect();
}

void Coin::Collect() {
    // Set before any listener runs, so a further contact is turned away in OnCollisionEnter.
    _collected = true;
    // Written before AddMoney, whose listeners can then already read where this coin lay.
    LastPickUpState() = {transform()->position(), engine::Time::frameCount()};
    MoneyHandler::AddMoney(1);
    if (_pickUpParticles) {
        // The burst has no parent, so switching the coin off below does not hide it.
        engine::GameObject* burst =
            engine::Instantiate(_pickUpParticles, transform()->position(), engine::math::Identity, nullptr);
        if (burst) engine::Object::Destroy(burst, PickUpParticlesLifetime);
    }
    if (auto* sound = engine::FindObjectOfType<CoinSoundPlayer>()) sound->PlayPickUp();
    Collected.Raise();
    gameObject()->SetActive(false);
    Corvanta::MyVibration::Haptic(Corvanta::MyHapticTypes::Selection);
}
