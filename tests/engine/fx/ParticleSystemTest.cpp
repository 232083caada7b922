/*
 * Runs a particle system through simulated time and compares particle counts, play states and
 * positions with values worked out by hand. Make() builds a quiet emitter, each test then sets
 * what it needs, starts it with Play() or Emit(), and advances it with Simulate() or whole engine
 * frames. The drawing tests go one step further and read what the render world puts in a frame.
 * Settings come before Play() where a time-0 burst matters, since that burst fires inside the
 * call.
 */
#include <gtest/gtest.h>

#include "engine/fx/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    // Returns an emitter with rate 0 and a lifetime of exactly 1 s, so particles come only from
    // what a test adds. The object is inactive while it is configured, because play-on-awake is
    // read when it wakes.
    ParticleSystem* Make(bool playOnAwake = false) {
        GameObject* go = GameObject::Create("Fx");
        go->SetActive(false);  // configure before Awake
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->SetPlayOnAwake(playOnAwake);
        ps->SetRandomSeed(1234);
        ps->SetRateOverTime(0);
        ps->SetStartLifetime({1, 1});
        go->SetActive(true);
        return ps;
    }
    // The test framework builds a new fixture for each test, so no objects or time carry over from
    // one to the next.
    Engine engine_;
};

TEST_F(ParticleSystemTest, BurstsFireOnceAtTheirTimesWithinTheDuration) {
    ParticleSystem* ps = Make();
    ps->SetLoop(false);
    ps->SetDuration(2);
    ps->SetStartLifetime({10, 10});
    ps->SetBursts({{0.5f, 3}, {0, 5}, {3.0f, 100}});  // the last is past the duration
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 5);  // time-0 burst at once
    ps->Simulate(0.4f);
    EXPECT_EQ(ps->particleCount(), 5);
    // Time goes from 0.4 to 0.6 and crosses the burst at 0.5: 5 + 3 = 8.
    ps->Simulate(0.2f);
    EXPECT_EQ(ps->particleCount(), 8);
    // This goes well past the 2 s duration. The burst at 3.0 must not fire, and the 10 s lifetime
    // keeps the earlier 8 alive to be counted.
    ps->Simulate(5);
    EXPECT_EQ(ps->particleCount(), 8);
    EXPECT_FALSE(ps->isEmitting());
}

TEST_F(ParticleSystemTest, ContinuousRateEmitsInProportionToTime) {
    ParticleSystem* ps = Make();
    ps->SetRateOverTime(20);
    ps->SetStartLifetime({100, 100});
    ps->Play();
    // Sixty steps of 1/60 s make one second, so a rate of 20 gives about 20. Each step owes only a
    // third of a particle, so the fraction has to be carried between steps; the tolerance of 1
    // allows for rounding.
    for (int i = 0; i < 60; ++i) ps->Simulate(1.0f / 60);
    EXPECT_NEAR(ps->particleCount(), 20, 1);
    ps->SetMaxParticles(25);
    // Two more seconds would bring the total to about 60, but the cap holds it at 25. The 100 s
    // lifetime means none die to make room.
    for (int i = 0; i < 120; ++i) ps->Simulate(1.0f / 60);
    EXPECT_EQ(ps->particleCount(), 25);
}

TEST_F(ParticleSystemTest, NonLoopingSystemStopsPlayingWhenItsLastParticleDies) {
    ParticleSystem* ps = Make();
    ps->SetLoop(false);
    ps->SetDuration(1);
    ps->SetBursts({{0, 4}});
    ps->SetStartLifetime({1.5f, 1.5f});
    ps->Play();
    ps->Simulate(1.2f);  // duration over, particles alive
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    // The age is now 1.7 s, past the 1.5 s lifetime. Only when both the duration and the last
    // particle are over does isPlaying() turn false.
    ps->Simulate(0.5f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, LoopingRepeatsBurstsEveryCycle) {
    ParticleSystem* ps = Make();
    ps->SetLoop(true);
    ps->SetDuration(1);
    ps->SetBursts({{0.5f, 2}});
    ps->SetStartLifetime({100, 100});
    ps->Play();
    // The burst falls at 0.5, 1.5 and 2.5 s, giving 3 * 2 = 6 particles. None die, so the count is
    // the sum of all cycles.
    for (int i = 0; i < 300; ++i) ps->Simulate(0.01f);  // three cycles
    EXPECT_EQ(ps->particleCount(), 6);
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, StopLetsParticlesFinishAndClearRemovesThem) {
    ParticleSystem* ps = Make();
    ps->SetRateOverTime(50);
    ps->Play();
    ps->Simulate(0.5f);
    int alive = ps->particleCount();
    ASSERT_GT(alive, 0);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    // The oldest particle is at most 0.6 s old here, under the 1 s lifetime, so some must remain
    // after a plain Stop().
    ps->Simulate(0.1f);
    EXPECT_LE(ps->particleCount(), alive);
    EXPECT_GT(ps->particleCount(), 0);
    ps->Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    ps->Simulate(0.2f);
    EXPECT_GT(ps->particleCount(), 0);
    // Clear() removes the particles but leaves the system playing, unlike Stop() with
    // StopEmittingAndClear.
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, PlaysOnAwakeAndAdvancesWithTheFrames) {
    ParticleSystem* ps = Make(true);
    EXPECT_TRUE(ps->isPlaying());
    ps->SetRateOverTime(30);
    ps->SetStartLifetime({10, 10});
    // The expected 15 at 30 per second means that 30 frames cover about half a second.
    engine_.RunFrames(30);
    EXPECT_NEAR(ps->particleCount(), 15, 2);
}

TEST_F(ParticleSystemTest, GravitySpeedAndSpreadShapeTheMotion) {
    ParticleSystem* ps = Make();
    ps->transform()->SetPosition({1, 2, 3});
    ps->SetSpreadAngle(0);  // straight along +Z
    ps->SetStartSpeed({2, 2});
    ps->SetGravity({0, -10, 0});
    ps->Emit(1);
    ps->Simulate(0.5f);
    const auto& p = ps->particles()[0];
    // Semi-implicit Euler in one step: v = (0, -5, 2), x = x0 + v * 0.5.
    EXPECT_NEAR(p.position.x, 1, 1e-5f);
    // Gravity changes the speed first, to -5, and the move then uses the new speed: 2 - 5 * 0.5 =
    // -0.5. Moving with the old speed would leave y at 2.
    EXPECT_NEAR(p.position.y, 2 - 2.5f, 1e-5f);
    EXPECT_NEAR(p.position.z, 3 + 1, 1e-5f);
}

// Seeds give repeatable sequences: the same seed gives the same particles.
TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    auto run = [&](std::uint32_t seed) {
        // Each run uses a new emitter, so the random state of one run cannot leak into the next.
        ParticleSystem* ps = Make();
        ps->SetRandomSeed(seed);
        ps->SetSpreadAngle(90);
        ps->SetStartSpeed({1, 3});
        ps->SetStartSize({0.1f, 0.5f});
        ps->Emit(20);
        ps->Simulate(0.3f);
        std::vector<float> out;
        for (const auto& p : ps->particles()) out.insert(out.end(), {p.position.x, p.position.y, p.size});
        return out;
    };
    EXPECT_EQ(run(9), run(9));
    EXPECT_NE(run(9), run(10));
}

TEST_F(ParticleSystemTest, LocalSpaceParticlesFollowTheirEmitterWorldSpaceOnesDoNot) {
    ParticleSystem* local = Make();
    ParticleSystem* world = Make();
    local->SetSimulationSpace(ParticleSystemSimulationSpace::Local);
    for (ParticleSystem* ps : {local, world}) {
        // With no speed the particles stay where they were emitted, so a difference in x can come
        // only from moving the emitter afterwards.
        ps->SetStartSpeed({0, 0});
        ps->Emit(1);
        ps->transform()->SetPosition({5, 0, 0});
    }
    CameraView cam = CameraView::Perspective({0, 0, -10}, math::Identity, 60, 1);
    RenderFrame frame;
    engine_.GetSystem<RenderWorld>().Prepare(cam, frame);
    std::vector<float> xs;
    // Column 3 of the model matrix holds the translation, so its x is where the particle is drawn.
    // The values are sorted because the order of batches does not matter here.
    for (const DrawBatch& b : frame.transparent)
        for (const auto& inst : b.instances) xs.push_back(inst.model[3].x);
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<float>{0, 5}));
}

TEST_F(ParticleSystemTest, NoParticlesNoDraw) {
    ParticleSystem* ps = Make();
    Bounds b;
    // With no particles there is no box to report, so the call returns false.
    EXPECT_FALSE(ps->GetWorldBounds(b));
    RenderFrame frame;
    engine_.GetSystem<RenderWorld>().Prepare(CameraView::Perspective({0, 0, -10}, math::Identity, 60, 1), frame);
    EXPECT_TRUE(frame.transparent.empty());
}

}  // namespace
