// Cost of the frame loop per component: objects whose one component overrides Update (and
// FixedUpdate, as physics-driven game components do), and objects whose component overrides
// nothing (which the frame must not visit at all).
#include <benchmark/benchmark.h>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {
// Both overrides do one tiny write, so the measured time is mostly the cost of reaching the
// component.
class Spinner : public Component {
public:
    void Update() override { angle_ += Time::deltaTime(); }
    void FixedUpdate() override { steps_++; }

private:
    float angle_ = 0;
    int steps_ = 0;
};
class Idle : public Component {};

// Fills an engine with n objects holding one C each and times whole frames. Comparing Spinner with
// Idle at the same n separates the cost of the calls from that of merely having the objects.
template <typename C>
void FrameLoop(benchmark::State& state) {
    Engine engine;
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) GameObject::Create("o")->AddComponent<C>();
    // One untimed frame first, so work done only on the components' first frame stays out of the
    // loop.
    engine.Frame(1.0f / 60);
    for (auto _ : state) engine.Frame(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * n);
    // The rate is components per second, and inverting it gives seconds per component. With 1000
    // components and a frame of 20 microseconds, the rate is 5e7 and the result 2e-8 s, or 20 ns.
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations() * n), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void CoroutinesWaitingOneFrame(benchmark::State& state) {
    Engine engine;
    const auto n = static_cast<int>(state.range(0));
    auto loop = []() -> Coroutine {
        // Never finishes, so each coroutine is still waiting at every measured frame and the load
        // stays at n.
        for (;;) co_await NextFrame{};
    };
    // Idle overrides nothing, so the hosts add no Update calls of their own to the coroutine cost.
    for (int i = 0; i < n; ++i) GameObject::Create("o")->AddComponent<Idle>()->StartCoroutine(loop());
    for (auto _ : state) engine.Frame(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * n);
}

void TransformChainWorldPosition(benchmark::State& state) {
    Engine engine;
    Transform* parent = nullptr;
    std::vector<Transform*> chain;
    for (int i = 0; i < 40; ++i) {
        // Each object becomes the parent of the next, giving one chain 40 deep rather than 40
        // siblings.
        parent = GameObject::Create("seg", parent)->transform();
        parent->SetLocalPosition({0, 0.25f, 0});
        chain.push_back(parent);
    }
    float x = 0;
    for (auto _ : state) {
        // Moving the root before every read matters: the last segment hangs 39 levels below it, so
        // its world position depends on a value that has just changed.
        chain.front()->SetLocalPosition({x += 0.001f, 0, 0});
        benchmark::DoNotOptimize(chain.back()->position());
    }
}
}  // namespace

// Two sizes show whether the cost per component holds as the number of objects grows tenfold.
BENCHMARK_TEMPLATE(FrameLoop, Spinner)->Arg(1000)->Arg(10000);
BENCHMARK_TEMPLATE(FrameLoop, Idle)->Arg(1000)->Arg(10000);
BENCHMARK(CoroutinesWaitingOneFrame)->Arg(1000);
BENCHMARK(TransformChainWorldPosition);
