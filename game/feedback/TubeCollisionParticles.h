#pragma once
// Collision particles for every tube of the loaded level: a burst where a head hits an
// obstacle, facing away from it, and a trail that follows the head while the tube is pushed
// back. One scene-wide component binds itself to the tubes of each level as it loads.
#include <memory>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/data/Prefab.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Component.h"
#include "engine/time/Coroutine.h"

class LevelManager;
class Tube;

class TubeCollisionParticles : public engine::Component {
public:
    // Set-up for code-built scenes (tests), before Awake.
    void SetUp(LevelManager* manager, std::shared_ptr<engine::Prefab> burst, std::shared_ptr<engine::Prefab> trail);
    // The bursts and trails alive now (tests and screenshots).
    int LiveBursts() const;
    int LiveTrails() const;

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    void OnLevelLoaded();
    void OnCollided(Tube* tube, const engine::Collision& collision);
    engine::Coroutine HeadTrail(engine::Ref<Tube> tube);

    engine::Ref<LevelManager> _levelManager;
    std::shared_ptr<engine::Prefab> _collisionParticlesTemplate;
    std::shared_ptr<engine::Prefab> _headParticlesTemplate;
    engine::Subscription _loaded;
    std::vector<engine::Subscription> _tubeSubscriptions;
    std::vector<engine::Ref<engine::GameObject>> _bursts, _trails;
};
