#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {
// Shared by all probes and tests in this file, so entries from different objects keep their true
// order relative to each other.
std::vector<std::string> gLog;

// Writes every hook it receives as "<object>.<hook>".
class Probe : public Component {
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    // The entry is written before the callback runs, so hooks that the callback sets off appear
    // after this Update in the log.
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    std::function<void(Probe&)> onUpdate;

private:
    void Note(const char* hook) { gLog.push_back(gameObject()->name() + "." + hook); }
};

// Overrides nothing: the frame must not call it at all.
class Quiet : public Component {};

// Copies the log before clearing it, so a second call in a row returns an empty list.
std::vector<std::string> Take() {
    auto out = gLog;
    gLog.clear();
    return out;
}

class Lifecycle : public ::testing::Test {
protected:
    // Drops whatever an earlier test left unread, including hooks its engine may have called while
    // being torn down.
    void SetUp() override { gLog.clear(); }
    Engine engine;
};
}  // namespace

TEST_F(Lifecycle, CallOrderAcrossAnObjectsLife) {
    // The steps form one story about one object and cannot be reordered. The pointer is passed by
    // reference so that the first step can create the object and later ones can use it.
    struct Step {
        const char* what;
        std::function<void(Engine&, GameObject*&)> act;
        std::vector<std::string> expected;
    };
    GameObject* a = nullptr;
    const Step steps[] = {
        {"created before the first frame: Awake and OnEnable at once, no Start yet",
         [](Engine&, GameObject*& go) {
             go = GameObject::Create("A");
             go->AddComponent<Probe>();
         },
         {"A.Awake", "A.OnEnable"}},
        // 1/60 s frames: the first frame has no physics step yet (0.0167 < 0.02).
        {"first frame", [](Engine& e, GameObject*&) { e.Frame(1.0f / 60); }, {"A.Start", "A.Update", "A.LateUpdate"}},
        {"second frame reaches a physics step", [](Engine& e, GameObject*&) { e.Frame(1.0f / 60); },
         {"A.FixedUpdate", "A.Update", "A.LateUpdate"}},
        {"deactivated", [](Engine&, GameObject*& go) { go->SetActive(false); }, {"A.OnDisable"}},
        {"inactive objects get no frame hooks", [](Engine& e, GameObject*&) { e.Frame(1.0f / 60); }, {}},
        {"reactivated: OnEnable only (Awake and Start ran already)", [](Engine&, GameObject*& go) { go->SetActive(true); },
         {"A.OnEnable"}},
        {"destroyed: still there this frame, gone at its end",
         [](Engine& e, GameObject*& go) {
             // Destroy only marks the object, so it still gets a full frame before OnDisable and
             // OnDestroy. A FixedUpdate is due as well: four frames add up to 0.0667 s, which
             // passes the 0.06 s step, and the inactive frame before it counted towards that time.
             Object::Destroy(go);
             e.Frame(1.0f / 60);
         },
         {"A.FixedUpdate", "A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}},
    };
    for (const auto& s : steps) {
        s.act(engine, a);
        EXPECT_EQ(Take(), s.expected) << s.what;
    }
}

TEST_F(Lifecycle, ObjectInstantiatedInsideUpdateStartsNextFrame) {
    auto* spawner = GameObject::Create("S")->AddComponent<Probe>();
    GameObject* spawned = nullptr;
    spawner->onUpdate = [&](Probe& self) {
        if (spawned) return;
        spawned = GameObject::Create("B");
        spawned->AddComponent<Probe>();
        self.onUpdate = nullptr;
    };
    engine.Frame(1.0f / 60);
    // B wakes inside S's Update, so its Awake and OnEnable fall between S.Update and S.LateUpdate.
    // B gets no Start, Update or LateUpdate in this frame.
    EXPECT_EQ(Take(), (std::vector<std::string>{"S.Awake", "S.OnEnable", "S.Start", "S.Update", "B.Awake", "B.OnEnable",
                                                "S.LateUpdate"}));
    engine.Frame(1.0f / 60);
    auto log = Take();
    ASSERT_FALSE(log.empty());
    // The second frame also reaches a physics step, so B.Start in first place shows that Start
    // comes before FixedUpdate too.
    EXPECT_EQ(log[0], "B.Start");
}

// While the batch is in scope, adding components calls no hooks. When it ends, the tree wakes from
// parent to child, and each object gets Awake and OnEnable together before the next one's turn.
TEST_F(Lifecycle, ConstructionBatchDefersAwakeUntilTheTreeIsBuilt) {
    GameObject* root;
    {
        ConstructionBatch batch;
        root = GameObject::Create("R");
        root->AddComponent<Probe>();
        auto* child = GameObject::Create("C", root->transform());
        child->AddComponent<Probe>();
        auto* off = GameObject::Create("Off", root->transform());
        off->AddComponent<Probe>();
        // Switched off before the batch ends, so this object is missing from the expected hooks
        // altogether.
        off->SetActive(false);
        batch.AddRoot(root);
        // Still empty after AddRoot: it is the end of the scope that wakes the tree, not the
        // registration.
        EXPECT_TRUE(gLog.empty());
    }
    EXPECT_EQ(Take(), (std::vector<std::string>{"R.Awake", "R.OnEnable", "C.Awake", "C.OnEnable"}));
}

TEST_F(Lifecycle, DestroyedObjectStaysUsableUntilTheFrameEndsThenReadsAsNone) {
    auto* go = GameObject::Create("D");
    auto* probe = go->AddComponent<Probe>();
    // A Ref can be tested after its target is gone, which a plain pointer cannot. The checks after
    // the frame therefore use the two Refs and not go or probe.
    Ref<GameObject> ref(go);
    Ref<Probe> probeRef(probe);
    probe->onUpdate = [&](Probe&) {
        Object::Destroy(go);
        EXPECT_TRUE(ref);                      // still there inside the frame
        EXPECT_EQ(go->GetComponent<Probe>(), probe);
        EXPECT_TRUE(go->IsDestroyPending());
    };
    engine.Frame(1.0f / 60);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
}

// Destroying the parent takes the child along, with no frame needed. The child's Ref is made
// beforehand because the child can only be asked about through it afterwards.
TEST_F(Lifecycle, DestroyImmediateReadsAsNoneAtOnce) {
    auto* go = GameObject::Create("D");
    go->AddComponent<Probe>();
    auto* child = GameObject::Create("Child", go->transform());
    Ref<GameObject> childRef(child);
    Object::DestroyImmediate(go);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(Take(), (std::vector<std::string>{"D.Awake", "D.OnEnable", "D.OnDisable", "D.OnDestroy"}));
    EXPECT_TRUE(engine.scenes().GetActiveScene().GetRootGameObjects().empty());
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsObject) {
    auto* go = GameObject::Create("G");
    auto* probe = go->AddComponent<Probe>();
    Object::DestroyImmediate(probe);
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    EXPECT_TRUE(go->IsAlive());
    // Drops the hooks from creation and destruction, so the next check sees only what the frame
    // itself calls.
    Take();
    engine.Frame(1.0f / 60);
    EXPECT_TRUE(Take().empty());
}

TEST_F(Lifecycle, DisabledComponentGetsNoHooksAndStartWaitsForEnable) {
    auto* go = GameObject::Create("E");
    auto* probe = go->AddComponent<Probe>();
    // AddComponent has already called Awake and OnEnable by now, so disabling adds OnDisable at
    // once. The frame that follows adds nothing, not even Start.
    probe->SetEnabled(false);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(Take(), (std::vector<std::string>{"E.Awake", "E.OnEnable", "E.OnDisable"}));
    // Enabling calls OnEnable straight away, while the postponed Start waits for the next frame.
    probe->SetEnabled(true);
    engine.Frame(1.0f / 60);
    auto log = Take();
    EXPECT_EQ(log[0], "E.OnEnable");
    EXPECT_EQ(log[1], "E.Start");
}

TEST_F(Lifecycle, InactiveParentKeepsChildrenAsleepUntilActivated) {
    auto* parent = GameObject::Create("P");
    // The parent must be inactive before the child gets its component, or the probe would wake as
    // it is added.
    parent->SetActive(false);
    auto* child = GameObject::Create("K", parent->transform());
    child->AddComponent<Probe>();
    EXPECT_TRUE(Take().empty());  // no Awake while inactive in the hierarchy
    // The child's own switch stays on. Only the combined state, which includes its parents, is
    // off.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"K.Awake", "K.OnEnable"}));
}

TEST_F(Lifecycle, FindObjectOfTypeSkipsInactiveUnlessAsked) {
    auto* a = GameObject::Create("A");
    a->AddComponent<Quiet>();
    a->SetActive(false);
    auto* b = GameObject::Create("B");
    auto* bq = b->AddComponent<Quiet>();
    EXPECT_EQ(FindObjectOfType<Quiet>(), bq);
    EXPECT_EQ(FindObjectsOfType<Quiet>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Quiet>(true).size(), 2u);
    EXPECT_EQ(HookMaskOf<Quiet>(), 0u);
    // The mask covers just the per-frame hooks. Probe also overrides Awake, Start and others, but
    // they set no bits here.
    EXPECT_EQ(HookMaskOf<Probe>(), kHookFixedUpdate | kHookUpdate | kHookLateUpdate);
}

TEST_F(Lifecycle, ComponentLookupsThroughTheHierarchy) {
    auto* root = GameObject::Create("Root");
    auto* mid = GameObject::Create("Mid", root->transform());
    auto* leaf = GameObject::Create("Leaf", mid->transform());
    auto* rootQ = root->AddComponent<Quiet>();
    auto* leafQ = leaf->AddComponent<Quiet>();
    // The upward search begins at the object itself, so the leaf finds its own component and not
    // the root's. Mid has none and moves on to its parent.
    EXPECT_EQ(leaf->GetComponentInParent<Quiet>(), leafQ);
    EXPECT_EQ(mid->GetComponentInParent<Quiet>(), rootQ);
    EXPECT_EQ(mid->GetComponentInChildren<Quiet>(), leafQ);
    EXPECT_EQ(root->GetComponentsInChildren<Quiet>().size(), 2u);
    leaf->SetActive(false);
    // An inactive object is skipped unless the caller passes true, as with the search by type.
    EXPECT_EQ(mid->GetComponentInChildren<Quiet>(), nullptr);
    EXPECT_EQ(mid->GetComponentInChildren<Quiet>(true), leafQ);
    // The path is relative to the transform it is called on, and it still finds Leaf although that
    // object is inactive by now.
    EXPECT_EQ(root->transform()->Find("Mid/Leaf"), leaf->transform());
}

TEST_F(Lifecycle, AnExceptionInOneComponentDoesNotStopTheFrame) {
    class Thrower : public Component {
    public:
        void Update() override { throw std::runtime_error("boom"); }
    };
    GameObject::Create("T")->AddComponent<Thrower>();
    GameObject::Create("A")->AddComponent<Probe>();
    // Removes the probe's waking hooks, so A.Update can only come from the frame below.
    Take();
    engine.Frame(1.0f / 60);
    auto log = Take();
    // Frame has returned normally and the other object was updated, so the exception was caught
    // inside the frame and cost only the component that threw.
    EXPECT_NE(std::find(log.begin(), log.end(), "A.Update"), log.end());
}

TEST_F(Lifecycle, AComponentAddedAtRunTimeWhoseAwakeThrowsIsReportedAndStillEnabled) {
    class AwakeThrower : public Component {
    public:
        int enables = 0;
        void Awake() override { throw std::runtime_error("no luck"); }
        void OnEnable() override { ++enables; }
    };
    ::engine::LogCapture capture;
    AwakeThrower* c = nullptr;
    EXPECT_NO_THROW(c = GameObject::Create("T")->AddComponent<AwakeThrower>());
    ASSERT_NE(c, nullptr);
    // OnEnable ran exactly once even though Awake had thrown just before it.
    EXPECT_EQ(c->enables, 1) << "the same path as a component made with its object";
    ASSERT_FALSE(capture.Lines().empty());
    // The report names the hook, the object and the exception's own text, which is enough to find
    // the culprit from the log.
    EXPECT_NE(capture.Lines().back().text.find("Awake on 'T': no luck"), std::string::npos) << capture.Lines().back().text;
}

namespace {
// Destroys the next link of its chain when it is destroyed itself.
class ChainLink : public Component {
public:
    GameObject* next = nullptr;
    void OnDestroy() override {
        if (next) Object::Destroy(next);
    }
};
}  // namespace

TEST_F(Lifecycle, DestroysCascadeWithinTheFrameUpToEightLinksAndTheRestGoNextFrame) {
    constexpr int kLinks = 12;
    std::vector<Ref<GameObject>> links;
    GameObject* previous = nullptr;
    for (int i = 0; i < kLinks; ++i) {
        GameObject* go = GameObject::Create("L" + std::to_string(i));
        go->AddComponent<ChainLink>();
        if (previous) previous->GetComponent<ChainLink>()->next = go;
        links.emplace_back(go);
        previous = go;
    }
    Object::Destroy(links[0].Get());
    engine.Frame(1.0f / 60);
    // Each pass of the destroy queue takes the links the one before queued; eight passes a
    // frame, so a handler that keeps destroying can never hold a frame forever.
    for (int i = 0; i < kLinks; ++i) EXPECT_EQ(links[i].Get() == nullptr, i < 8) << "link " << i;
    engine.Frame(1.0f / 60);
    for (int i = 0; i < kLinks; ++i) EXPECT_EQ(links[i].Get(), nullptr) << "link " << i;
}
