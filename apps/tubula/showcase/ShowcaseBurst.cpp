/*
 * Sets up a one-shot particle system from content fields and fires it on demand. Awake adds and
 * configures the system, so it must run before Start or Fire, which use the pointer it stores.
 * Fields changed after Awake no longer reach the particles, apart from fireOnStart, which Start
 * reads.
 */
#include "apps/tubula/showcase/ShowcaseBurst.h"

#include "engine/base/FieldVisitor.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace tubula {

using namespace engine;

void ShowcaseBurst::Reflect(FieldVisitor& v) {
    v.Field("count", count);
    v.Field("speed", speed);
    v.Field("lifetime", lifetime);
    v.Field("size", size);
    v.Field("colors", colors);
    v.Field("fireOnStart", fireOnStart);
}

void ShowcaseBurst::Awake() {
    particles_ = gameObject()->AddComponent<ParticleSystem>();
    particles_->SetPlayOnAwake(false);
    particles_->SetLoop(false);
    particles_->SetDuration(lifetime);
    particles_->SetRateOverTime(0);
    // With the steady rate at 0, this burst at time 0 is the sole source of particles.
    particles_->SetBursts({{0, count}});
    particles_->SetStartLifetime({lifetime * 0.6f, lifetime});
    particles_->SetStartSpeed({speed * 0.5f, speed});
    particles_->SetStartSize({size * 0.7f, size});
    particles_->SetSpreadAngle(55);
    particles_->SetGravity({0, -6, 0});
    particles_->SetEndSizeMultiplier(0.6f);
    particles_->SetCastShadows(false);
    if (colors.size() >= 2) particles_->SetStartColor(colors[0], colors[1]);
    else if (colors.size() == 1) particles_->SetStartColor(colors[0]);
    particles_->Stop();
}

void ShowcaseBurst::Start() {
    if (fireOnStart) Fire();
}

void ShowcaseBurst::Fire() {
    // Clears what is left of the last burst, so a quick second call starts afresh.
    particles_->Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
    particles_->Play();
}

}  // namespace tubula

using tubula::ShowcaseBurst;
TUBULA_REGISTER_COMPONENT(ShowcaseBurst)
