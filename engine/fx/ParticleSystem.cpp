/*
 * Simulates particles on the CPU and submits one camera-facing quad for each. Update feeds the
 * frame time to Simulate, which ages and moves the living, removes the dead and then emits what
 * bursts and rate call for. time_, nextBurst_ and rateCarry_ carry the place in the cycle from one
 * step to the next. Positions stay in the simulation space and become world positions only for
 * bounds and drawing.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/render/FrameBuilder.h"
#include "engine/render/ReflectChoice.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

ParticleSystem::ParticleSystem() {
    // Made once, on first use, and shared by every system that is not given another material.
    static const auto particleMaterial = [] {
        auto m = std::make_shared<Material>("Particle");
        m->SetName("Default-Particle");
        return m;
    }();
    SetSharedMaterial(particleMaterial);
    SetCastShadows(false);
}

std::span<const EnumName> EnumNames(ParticleSystemSimulationSpace) {
    // Static, because the returned span only points at the array.
    static const EnumName names[] = {{int(ParticleSystemSimulationSpace::Local), "Local"},
                                     {int(ParticleSystemSimulationSpace::World), "World"}};
    return names;
}

void ParticleBurst::Reflect(FieldVisitor& v) {
    v.Field("time", time);
    v.Field("count", count);
}

void FloatRange::Reflect(FieldVisitor& v) {
    v.Field("min", min);
    v.Field("max", max);
}

void ColorRange::Reflect(FieldVisitor& v) {
    v.Field("min", min);
    v.Field("max", max);
}

void ParticleSystem::Reflect(FieldVisitor& v) {
    Renderer::Reflect(v);
    v.Field("duration", duration_);
    v.Field("loop", loop_);
    v.Field("playOnAwake", playOnAwake_);
    v.Field("rateOverTime", rate_);
    v.Field("bursts", bursts_);
    v.Field("maxParticles", maxParticles_);
    v.Field("startLifetime", lifetime_);
    v.Field("startSpeed", speed_);
    v.Field("startSize", size_);
    // The two colours are separate members, so they go through a temporary range and are stored
    // back.
    ColorRange color = startColor();
    v.Field("startColor", color);
    SetStartColor(color.min, color.max);
    v.Field("gravity", gravity_);
    v.Field("spreadAngle", spread_);
    v.Field("endSizeMultiplier", endSize_);
    v.Field("fadeOut", fadeOut_);
    ReflectChoice(v, "simulationSpace", space_);
    int seed = static_cast<int>(seed_);
    v.Field("randomSeed", seed);
    // Seeding restarts the random sequence, so it happens only when the value has really changed.
    if (static_cast<std::uint32_t>(seed) != seed_) SetRandomSeed(static_cast<std::uint32_t>(seed));
    // Content writes the fields directly; the setters' limits and order still hold.
    SetDuration(duration_);
    SetRateOverTime(rate_);
    SetMaxParticles(maxParticles_);
    // Content may list bursts in any order; this sorts them and starts again from the first.
    SetBursts(std::move(bursts_));
}

void ParticleSystem::Awake() {
    if (playOnAwake_) Play();
}

// Does nothing while already emitting. After Stop, or once a non-looping system has finished
// emitting, it starts a new cycle and keeps the particles still alive.
void ParticleSystem::Play() {
    if (playing_ && emitting_) return;
    playing_ = true;
    emitting_ = true;
    time_ = 0;
    rateCarry_ = 0;
    nextBurst_ = 0;
    // Bursts at time 0 go out at once, so a burst shows on the frame it was played.
    Simulate(0);
}

// Particles left alive keep moving, because Update goes on while there are any.
void ParticleSystem::Stop(ParticleSystemStopBehavior behavior) {
    emitting_ = false;
    playing_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::SetBursts(std::vector<ParticleBurst> b) {
    // Simulate stops at the first burst that is not yet due, so the list must be in time order.
    std::sort(b.begin(), b.end(), [](const ParticleBurst& x, const ParticleBurst& y) { return x.time < y.time; });
    bursts_ = std::move(b);
    nextBurst_ = 0;
}

void ParticleSystem::Update() {
    if (playing_ || !particles_.empty()) Simulate(Time::deltaTime());
}

Vector3 ParticleSystem::RandomDirection() {
    // Uniform over the spherical cap of the spread angle around local +Z.
    float cosMax = std::cos(std::clamp(spread_, 0.0f, 180.0f) * math::Deg2Rad);
    // Equal steps in z cover equal areas of a sphere, so a uniform z gives evenly spread
    // directions. A spread of 90 degrees gives z from 0 to 1, a half sphere; 180 gives -1 to 1,
    // all of it.
    float z = random_.Range(cosMax, 1.0f);
    float phi = random_.Range(0.0f, 6.2831853f);
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return Vector3(r * std::cos(phi), r * std::sin(phi), z);
}

Vector3 ParticleSystem::ToWorld(const Vector3& p) const {
    return space_ == ParticleSystemSimulationSpace::World ? p : transform()->TransformPoint(p);
}

// At the limit the new particle is dropped; no older one makes room for it.
void ParticleSystem::EmitOne() {
    if (int(particles_.size()) >= maxParticles_) return;
    Particle p;
    Vector3 dir = RandomDirection();
    float speed = random_.Range(speed_.min, speed_.max);
    // In world space a particle takes the emitter's position at birth and is then left behind when
    // the emitter moves. In local space it starts at the origin and follows the transform.
    if (space_ == ParticleSystemSimulationSpace::World) {
        p.position = transform()->position();
        p.velocity = transform()->rotation() * dir * speed;
    } else {
        p.position = Vector3(0);
        p.velocity = dir * speed;
    }
    // The lower limit keeps the division by lifetime in Submit away from zero.
    p.lifetime = std::max(0.01f, random_.Range(lifetime_.min, lifetime_.max));
    p.size = random_.Range(size_.min, size_.max);
    // One random value for all channels, so the colour lies on the line between the two.
    float t = random_.Value();
    p.color = colorA_ + (colorB_ - colorA_) * t;
    particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::Simulate(float dt) {
    dt = std::max(dt, 0.0f);
    // Age and move what is alive first, so particles born this step start where they are.
    Vector3 g = gravity_;
    // Gravity is given in world axes, so local particles need it turned into the emitter's axes.
    if (space_ == ParticleSystemSimulationSpace::Local) g = math::Inverse(transform()->rotation()) * g;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    // With emission over, the system counts as playing only until its last particle is gone.
    if (!emitting_) {
        if (particles_.empty()) playing_ = false;
        return;
    }

    float end = time_ + dt;
    // Each pass covers at most one cycle. With a duration of 5, time_ at 4.9 and dt 0.3, the first
    // pass runs to 5 and the second from 0 to 0.2. The minimum in SetDuration keeps each pass
    // making progress.
    while (true) {
        float cycleEnd = std::min(end, duration_);
        for (; nextBurst_ < bursts_.size(); ++nextBurst_) {
            const ParticleBurst& b = bursts_[nextBurst_];
            if (b.time > cycleEnd || b.time >= duration_) break;
            Emit(b.count);
        }
        // Fractions are carried over so low rates still emit: at 10 per second and steps of 0.016
        // each step adds 0.16, the seventh reaches 1.12, emits one and keeps 0.12.
        rateCarry_ += rate_ * (cycleEnd - time_);
        int n = int(rateCarry_);
        rateCarry_ -= float(n);
        Emit(n);
        if (end < duration_) {
            time_ = end;
            break;
        }
        if (!loop_) {
            time_ = duration_;
            emitting_ = false;
            break;
        }
        // Next cycle: bursts fire again.
        end -= duration_;
        time_ = 0;
        nextBurst_ = 0;
        // When the step ends exactly on the cycle's end, bursts at time 0 wait for the next step.
        if (end <= 0) break;
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

bool ParticleSystem::GetWorldBounds(Bounds& out) const {
    if (particles_.empty()) return false;
    // Starts inside out, so the first particle sets both corners.
    Vector3 lo(1e30f), hi(-1e30f);
    for (const Particle& p : particles_) {
        Vector3 w = ToWorld(p.position);
        lo = glm::min(lo, w - Vector3(p.size));
        hi = glm::max(hi, w + Vector3(p.size));
    }
    out = Bounds{lo, hi};
    return true;
}

void ParticleSystem::Submit(FrameBuilder& frame) {
    const Material* m = frame.MaterialOrDefault(sharedMaterial().get());
    // The camera's axes become the quad's axes, which turns it towards the viewer.
    Vector3 right = frame.cameraRight(), up = frame.cameraUp(), facing = glm::cross(right, up);
    float scale = space_ == ParticleSystemSimulationSpace::Local ? transform()->lossyScale().x : 1.0f;
    for (const Particle& p : particles_) {
        float life = p.age / p.lifetime;
        // Goes evenly from the start size to its multiple: with an end multiplier of 0.5, a
        // particle halfway through life has 0.75 of its size.
        float size = p.size * (1 + (endSize_ - 1) * life) * scale;
        InstanceData inst;
        inst.model = Matrix4x4(Vector4(right * size, 0), Vector4(up * size, 0), Vector4(facing, 0),
                               Vector4(ToWorld(p.position), 1));
        inst.color = m->color() * p.color;
        if (fadeOut_) inst.color.a *= 1 - life;
        frame.AddMesh(&frame.quad(), m, m->mainTexture().get(), inst, sortingOrder());
    }
}

}  // namespace engine

using engine::ParticleSystem;
TUBULA_REGISTER_COMPONENT(ParticleSystem)
