// Prefab instantiation: a 201-object tree (20 nested row prefabs with overrides, two
// components per object, "#id" references) built, assigned and woken, then destroyed.
#include <benchmark/benchmark.h>

#include "engine/data/AssetDatabase.h"
#include "engine/base/FieldVisitor.h"
#include "engine/data/Instantiate.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"

namespace {

using namespace engine;

// Gives instantiation two plain values and a reference to another component of the same type to
// fill in through Reflect.
class Cell : public Component {
public:
    int _index = 0;
    Color _color{1, 1, 1, 1};
    Ref<Cell> _next;
    void Reflect(FieldVisitor& v) override {
        v.Field("_index", _index);
        v.Field("_color", _color);
        v.Field("_next", _next);
    }
};

// Adds the other kinds of field: a reference to a Transform and a list of vectors.
class Mover : public Component {
public:
    float _speed = 1;
    Ref<Transform> _target;
    std::vector<Vector3> _path;
    void Reflect(FieldVisitor& v) override {
        v.Field("_speed", _speed);
        v.Field("_target", _target);
        v.Field("_path", _path);
    }
};

}  // namespace

TUBULA_REGISTER_COMPONENT_AS(Cell, "Bench.Cell")
TUBULA_REGISTER_COMPONENT_AS(Mover, "Bench.Mover")

namespace {

// Counts the object itself plus its whole subtree, so a leaf gives 1 and a parent of two leaves
// gives 3.
int CountObjects(const GameObject& go) {
    int n = 1;
    for (const auto& child : go.children()) n += CountObjects(*child);
    return n;
}

void BM_InstantiatePrefab200(benchmark::State& state) {
    AssetDatabase::Reset(TUBULA_SOURCE_DIR "/content");
    Engine engine;
    auto prefab = AssetDatabase::Current().Load<Prefab>("testdata/bench/grid.json");
    // Both prefab files are requested before the timed loop, which keeps this first read of them
    // out of the measurement.
    AssetDatabase::Current().Load<Prefab>("testdata/bench/row.json");
    int objects = 0;
    for (auto _ : state) {
        GameObject* root = Instantiate(prefab);
        // SkipWithError only marks the run as failed; the break is what leaves the loop before the
        // null root is dereferenced below.
        if (!root) {
            state.SkipWithError("the benchmark prefab did not build");
            break;
        }
        // Only Instantiate and its null check are timed. The tree is destroyed in every iteration,
        // so live objects do not pile up and make later iterations different from the first.
        state.PauseTiming();
        objects = CountObjects(*root);
        Object::DestroyImmediate(root);
        engine.RunFrames(1);  // empties the graveyard
        state.ResumeTiming();
    }
    // Holds the count from the last iteration, or 0 if the first one already failed. A number
    // other than the expected tree size means timings are not comparable with earlier runs.
    state.counters["objects"] = objects;
    AssetDatabase::Reset();
}
BENCHMARK(BM_InstantiatePrefab200)->Unit(benchmark::kMicrosecond);

// The one-off cost of reading the prefab files, with an empty cache every time.
void BM_LoadPrefabFiles(benchmark::State& state) {
    for (auto _ : state) {
        // A new database for each iteration is what makes its cache empty, so constructing and
        // destroying it is part of the measured time.
        AssetDatabase db(TUBULA_SOURCE_DIR "/content");
        benchmark::DoNotOptimize(db.Load<Prefab>("testdata/bench/grid.json"));
        benchmark::DoNotOptimize(db.Load<Prefab>("testdata/bench/row.json"));
    }
}
BENCHMARK(BM_LoadPrefabFiles)->Unit(benchmark::kMicrosecond);

}  // namespace
