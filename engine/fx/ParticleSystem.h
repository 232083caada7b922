#pragma once
// A particle emitter simulated on the CPU (headless) and drawn by the renderer as
// camera-facing quads: bursts and a continuous rate, start ranges for speed, size, colour
// and lifetime, gravity, world or local simulation space, a seedable random generator.
// It plays on awake unless told otherwise; Stop ends emission and lets particles finish.
//
// Content fields, besides the Renderer's: "duration", "loop", "playOnAwake",
// "rateOverTime", "bursts" ([{"time", "count"}]), "maxParticles", "startLifetime",
// "startSpeed", "startSize" ({"min", "max"}), "startColor" ({"min", "max"} colours),
// "gravity", "spreadAngle", "endSizeMultiplier", "fadeOut", "simulationSpace" ("Local" or
// "World"), "randomSeed" (non-zero fixes the sequence). The setters' limits apply to them.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "engine/base/FieldVisitor.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class ParticleSystemSimulationSpace { Local, World };
std::span<const EnumName> EnumNames(ParticleSystemSimulationSpace);
enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 10;
    void Reflect(FieldVisitor& v);
};

struct FloatRange {
    float min = 1, max = 1;
    void Reflect(FieldVisitor& v);
};

// Each particle's start colour is picked between the two.
struct ColorRange {
    Color min{1, 1, 1, 1}, max{1, 1, 1, 1};
    void Reflect(FieldVisitor& v);
};

class ParticleSystem : public Renderer {
public:
    struct Particle {
        Vector3 position;  // in the simulation space
        Vector3 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        Color color{1, 1, 1, 1};
    };

    ParticleSystem();

    void Play();
    void Stop(ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear();
    // Playing from Play until Stop, or until a non-looping system has run its duration and
    // its last particle has died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float time() const { return time_; }  // seconds into the current cycle

    // Advances the simulation by dt seconds (Update does this with the frame time).
    void Simulate(float dt);
    // Emits count particles now, whether playing or not.
    void Emit(int count);

    float duration() const { return duration_; }
    void SetDuration(float s) { duration_ = s > 0.05f ? s : 0.05f; }
    bool loop() const { return loop_; }
    void SetLoop(bool v) { loop_ = v; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool v) { playOnAwake_ = v; }
    float rateOverTime() const { return rate_; }
    void SetRateOverTime(float perSecond) { rate_ = perSecond > 0 ? perSecond : 0; }
    const std::vector<ParticleBurst>& bursts() const { return bursts_; }
    void SetBursts(std::vector<ParticleBurst> b);  // kept in time order
    int maxParticles() const { return maxParticles_; }
    void SetMaxParticles(int n) { maxParticles_ = n > 0 ? n : 0; }

    FloatRange startLifetime() const { return lifetime_; }
    void SetStartLifetime(FloatRange r) { lifetime_ = r; }
    FloatRange startSpeed() const { return speed_; }
    void SetStartSpeed(FloatRange r) { speed_ = r; }
    FloatRange startSize() const { return size_; }
    void SetStartSize(FloatRange r) { size_ = r; }
    // Each particle's colour is picked between the two.
    void SetStartColor(const Color& a, const Color& b) { colorA_ = a; colorB_ = b; }
    void SetStartColor(const Color& c) { SetStartColor(c, c); }
    ColorRange startColor() const { return {colorA_, colorB_}; }
    // Gravity in world units per second squared (the game's down is -Y).
    Vector3 gravity() const { return gravity_; }
    void SetGravity(const Vector3& g) { gravity_ = g; }
    // Particles leave within this angle (degrees) of the transform's forward; 180 = all round.
    float spreadAngle() const { return spread_; }
    void SetSpreadAngle(float degrees) { spread_ = degrees; }
    // Size at the end of life as a multiple of the start size; alpha fades to 0 if set.
    void SetEndSizeMultiplier(float m) { endSize_ = m; }
    float endSizeMultiplier() const { return endSize_; }
    void SetFadeOut(bool v) { fadeOut_ = v; }
    bool fadeOut() const { return fadeOut_; }
    ParticleSystemSimulationSpace simulationSpace() const { return space_; }
    void SetSimulationSpace(ParticleSystemSimulationSpace s) { space_ = s; }
    void SetRandomSeed(std::uint32_t seed) {
        random_.InitState(seed);
        seed_ = seed;
    }
    std::uint32_t randomSeed() const { return seed_; }  // 0 until one is set

    void Awake() override;
    void Reflect(FieldVisitor& v) override;
    void Update() override;
    bool GetWorldBounds(Bounds& out) const override;
    void Submit(FrameBuilder& frame) override;

private:
    void EmitOne();
    Vector3 RandomDirection();
    Vector3 ToWorld(const Vector3& p) const;

    std::vector<Particle> particles_;
    Random random_;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0;
    float rateCarry_ = 0;
    std::size_t nextBurst_ = 0;

    float duration_ = 5;
    bool loop_ = true;
    bool playOnAwake_ = true;
    float rate_ = 10;
    std::vector<ParticleBurst> bursts_;
    int maxParticles_ = 1000;
    FloatRange lifetime_{5, 5};
    FloatRange speed_{5, 5};
    FloatRange size_{1, 1};
    Color colorA_{1, 1, 1, 1}, colorB_{1, 1, 1, 1};
    Vector3 gravity_{0, 0, 0};
    float spread_ = 25;
    float endSize_ = 1;
    bool fadeOut_ = true;
    ParticleSystemSimulationSpace space_ = ParticleSystemSimulationSpace::World;
    std::uint32_t seed_ = 0;
};

}  // namespace engine
