// The order of one frame: component hooks, timed sequences, systems by their stated slots, the
// destroy queue and a scene load, all written to one log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Coroutine.h"

using namespace engine;

namespace {
std::vector<std::string> gLog;

class Probe : public Component {
public:
    void Start() override {
        gLog.push_back("Start");
        StartCoroutine(Sequence());
    }
    void FixedUpdate() override { gLog.push_back("FixedUpdate"); }
    void Update() override { gLog.push_back("Update"); }
    void LateUpdate() override { gLog.push_back("LateUpdate"); }
    void OnDestroy() override { gLog.push_back("OnDestroy " + gameObject()->name()); }

private:
    Coroutine Sequence() {
        for (;;) {
            co_await NextFrame{};
            gLog.push_back("sequence");
        }
    }
};

// A system that logs its phase's hook under its name; its slot is set before it is created.
template <int Tag>
class Logger : public EngineSystem {
public:
    static inline FrameSlot slot;
    static inline std::string name;
    static inline std::function<void()> during;
    FrameSlot RunsAt() const override { return slot; }
    void FixedStep() override { Note(); }
    void Input() override { Note(); }
    void Animate() override { Note(); }
    void Render() override { Note(); }
    void EndOfFrame() override { Note(); }

private:
    void Note() {
        gLog.push_back(name);
        if (during) during();
    }
};
using A = Logger<0>;
using B = Logger<1>;
using C = Logger<2>;
using D = Logger<3>;
using E = Logger<4>;

template <typename L>
void Declare(const char* name, FramePhase phase, int order) {
    L::name = name;
    L::slot = {phase, order};
    L::during = nullptr;
}

std::vector<std::string> Take() {
    auto out = gLog;
    gLog.clear();
    return out;
}

class FrameOrder : public ::testing::Test {
protected:
    void SetUp() override { gLog.clear(); }
    Engine engine;
};
}  // namespace

TEST_F(FrameOrder, OneFrameRunsInTheDocumentedOrder) {
    Declare<A>("physics step", FramePhase::FixedStep, 0);
    Declare<B>("input", FramePhase::Input, 0);
    Declare<C>("end of frame", FramePhase::EndOfFrame, 0);
    engine.GetSystem<C>();
    engine.GetSystem<B>();
    engine.GetSystem<A>();
    Declare<D>("animate", FramePhase::Animate, 0);
    Declare<E>("render", FramePhase::Render, 0);
    engine.GetSystem<E>();
    engine.GetSystem<D>();
    engine.scenes().SetBuildList({"first", "second"});
    engine.scenes().SetLoader([](Scene&, const std::string& path) {
        gLog.push_back("load " + path);
        return true;
    });

    GameObject::Create("Probe")->AddComponent<Probe>();
    engine.Frame(1.0f / 60);  // no physics step yet: 1/60 s < 0.02 s
    EXPECT_EQ(Take(), (std::vector<std::string>{"Start", "input", "Update", "animate", "LateUpdate", "render",
                                                "end of frame"}));

    GameObject* doomed = GameObject::Create("Doomed");
    doomed->AddComponent<Probe>();
    Object::Destroy(doomed);
    engine.scenes().LoadScene(1);
    engine.Frame(1.0f / 60);  // one physics step: 2/60 s of game time
    // Both probes take the frame (the doomed one's Start first). The load replaces the scene
    // after the destroy queue: the doomed probe dies first, then the other goes with its scene,
    // and only then does the frame end.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Start", "FixedUpdate", "FixedUpdate", "physics step", "input", "Update", "Update",
                                                "sequence", "animate", "LateUpdate", "LateUpdate", "render",
                                                "OnDestroy Doomed", "OnDestroy Probe", "load second",
                                                "end of frame"}));
}

TEST_F(FrameOrder, SystemsOfAPhaseRunByTheirSlotWhateverOrderTheyWereCreatedIn) {
    struct Case {
        const char* what;
        int a, b, c;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"created in slot order", 0, 10, 20, {"a", "b", "c"}},
        {"created against slot order", 20, 10, 0, {"c", "b", "a"}},
        {"equal slots keep creation order", 5, 0, 5, {"b", "a", "c"}},
    };
    for (const Case& c : cases) {
        Engine fresh;
        Declare<A>("a", FramePhase::Animate, c.a);
        Declare<B>("b", FramePhase::Animate, c.b);
        Declare<C>("c", FramePhase::Animate, c.c);
        fresh.GetSystem<A>();
        fresh.GetSystem<B>();
        fresh.GetSystem<C>();
        gLog.clear();
        fresh.Frame(1.0f / 60);
        EXPECT_EQ(Take(), c.expected) << c.what;
    }
}

TEST_F(FrameOrder, ASystemOnlyHearsThePhaseItsSlotNames) {
    Declare<A>("a", FramePhase::Render, 0);
    Declare<B>("b", FramePhase::None, 0);
    engine.GetSystem<A>();
    engine.GetSystem<B>();
    engine.Frame(1.0f / 30);  // a physics step too: every phase runs
    EXPECT_EQ(Take(), (std::vector<std::string>{"a"}));
}

TEST_F(FrameOrder, ASystemCreatedDuringItsPhaseRunsAtOnceWhenItsPlaceIsStillAhead) {
    Declare<A>("a", FramePhase::Input, 10);
    Declare<B>("later", FramePhase::Input, 20);
    Declare<C>("earlier", FramePhase::Input, 0);
    A::during = [] {
        Engine::Current().GetSystem<B>();
        Engine::Current().GetSystem<C>();
    };
    engine.GetSystem<A>();
    engine.Frame(1.0f / 60);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a", "later"})) << "the earlier place has passed this frame";
    engine.Frame(1.0f / 60);
    EXPECT_EQ(Take(), (std::vector<std::string>{"earlier", "a", "later"}));
}
