/*
 * Subscribes to the tubes of each loaded level and answers a collision in two parts. A burst
 * object is placed once and destroyed after its duration, while a coroutine moves a trail object
 * for as long as the tube's movement is forced. Both kinds are listed only to feed the live
 * counts; their lifetime is ended by the Destroy calls, not by the lists.
 */
#include "game/feedback/TubeCollisionParticles.h"

#include <algorithm>

#include "engine/base/FieldVisitor.h"
#include "engine/data/Instantiate.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/tube/Tube.h"
#include "game/tube/TubeMovement.h"
#include "game/tube/TubeSegment.h"
#include "game/tube/World.h"

TUBULA_REGISTER_COMPONENT(TubeCollisionParticles)

namespace math = engine::math;

namespace {
int CountLive(const std::vector<engine::Ref<engine::GameObject>>& list) {
    // An object already marked for destruction can still have a valid reference, so it is left out
    // of the count explicitly.
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](const auto& r) {
        return r && !r->IsDestroyPending();
    }));
}
// Removes only references that have gone null, which keeps the lists from growing with every
// collision; objects still pending destruction stay listed until a later call.
void Prune(std::vector<engine::Ref<engine::GameObject>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& r) { return !r; }), list.end());
}
}  // namespace

void TubeCollisionParticles::Reflect(engine::FieldVisitor& v) {
    v.Field("_levelManager", _levelManager);
    v.Field("_collisionParticlesTemplate", _collisionParticlesTemplate);
    v.Field("_headParticlesTemplate", _headParticlesTemplate);
}

void TubeCollisionParticles::SetUp(LevelManager* manager, std::shared_ptr<engine::Prefab> burst,
                                   std::shared_ptr<engine::Prefab> trail) {
    _levelManager.Reset(manager);
    _collisionParticlesTemplate = std::move(burst);
    _headParticlesTemplate = std::move(trail);
}

void TubeCollisionParticles::Awake() {
    if (LevelManager* manager = _levelManager.Get()) _loaded = manager->OnLevelLoaded.Add([this] { OnLevelLoaded(); });
}

void TubeCollisionParticles::OnDestroy() {
    _loaded.Reset();
    _tubeSubscriptions.clear();
}

int TubeCollisionParticles::LiveBursts() const { return CountLive(_bursts); }
int TubeCollisionParticles::LiveTrails() const { return CountLive(_trails); }

void TubeCollisionParticles::OnLevelLoaded() {
    // The previous level's tubes are gone with it; their subscriptions end here.
    _tubeSubscriptions.clear();
    LevelManager* manager = _levelManager.Get();
    Level* level = manager ? manager->CurrentLevel() : nullptr;
    if (!level) return;
    for (Tube* tube : level->Tubes()) {
        // The callback holds a Ref instead of the raw pointer, so a tube that has been destroyed
        // is skipped.
        engine::Ref<Tube> ref(tube);
        _tubeSubscriptions.push_back(tube->CollidedWithObstacle.Add([this, ref](const engine::Collision& c) {
            if (Tube* t = ref.Get()) OnCollided(t, c);
        }));
    }
}

void TubeCollisionParticles::OnCollided(Tube* tube, const engine::Collision& collision) {
    TubeSegment* first = tube->FirstSegment();
    // Both effects are placed from the first segment, so a tube without segments gets neither.
    if (!first) return;
    if (_collisionParticlesTemplate) {
        const engine::Vector3 normal = collision.GetContact(0).normal;
        // A normal of almost no length gives no direction to face, so the camera side is used
        // instead.
        const engine::Vector3 facing = math::SqrMagnitude(normal) > 1e-8f ? normal : -World::Forward();
        const engine::Quaternion rotation = math::LookRotation(facing, World::Forward());
        if (engine::GameObject* burst =
                engine::Instantiate(_collisionParticlesTemplate, first->Position().ExitPosition, rotation)) {
            auto* particles = burst->GetComponentInChildren<engine::ParticleSystem>();
            // Without a particle system there is no duration to read, and the object is given one
            // second.
            engine::Object::Destroy(burst, particles ? particles->duration() : 1.0f);
            Prune(_bursts);
            _bursts.emplace_back(burst);
        }
    }
    // Started even when no burst was made, because HeadTrail checks its own template.
    StartCoroutine(HeadTrail(engine::Ref<Tube>(tube)));
}

// Takes the tube as a Ref by value because frames pass between resumes and the tube may be
// destroyed meanwhile; the pointer is fetched again after each wait.
engine::Coroutine TubeCollisionParticles::HeadTrail(engine::Ref<Tube> tube) {
    if (!_headParticlesTemplate || !tube || !tube->FirstSegment()) co_return;
    const TubePosition start = tube->FirstSegment()->Position();
    engine::GameObject* created = engine::Instantiate(_headParticlesTemplate, start.EnterPosition, start.EnterRotation);
    if (!created) co_return;
    engine::Ref<engine::GameObject> trail(created);
    Prune(_trails);
    _trails.push_back(trail);
    // The trail already stands at the enter position, so the first check of IsForced can wait a
    // frame; a push that starts later in the collision's own frame still counts.
    co_await engine::NextFrame{};
    while (true) {
        Tube* t = tube.Get();
        TubeMovement* movement = t ? t->Movement() : nullptr;
        // The end of the push and the loss of the tube, its movement or its first segment all end
        // the trail the same way.
        if (!movement || !movement->IsForced() || !t->FirstSegment()) {
            if (trail) engine::Object::Destroy(trail.Get());
            co_return;
        }
        // Just behind the head, on the camera side, so the trail shows over the body.
        if (trail) trail->transform()->SetPosition(t->FirstSegment()->Position().EnterPosition - World::Forward());
        co_await engine::NextFrame{};
    }
}
