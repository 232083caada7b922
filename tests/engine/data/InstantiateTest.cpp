// Building object trees from prefab files: structure, fields, references, nested instances
// with overrides, and the lifecycle order around Instantiate.
#include <gtest/gtest.h>

#include "engine/data/Instantiate.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/data/ContentFixture.h"

namespace engine {
namespace {

using datatest::AllKinds;
using datatest::Marker;
using datatest::Palette;
using datatest::Recorder;
using Calls = std::vector<std::string>;

// Adds nothing to ContentFixture. The derived class only gives these tests a suite name of their
// own, while the files, engine and log they use come from the base.
class InstantiateTest : public testing::ContentFixture {};

TEST_F(InstantiateTest, BuildsTheTreeWithNamesLayersTagsAndLocalPoses) {
    Write("prefabs/tube.json", R"({
        "name": "Tube", "layer": 6, "tag": "Player",
        "transform": {"position": [1, 2, 3], "rotation": [0, 0, 90], "scale": [2, 2, 2]},
        "children": [
            {"name": "Head", "transform": {"position": [0, 1, 0]}},
            {"name": "Body", "active": false, "children": [{"name": "Segment"}]}
        ]})");
    // No parent is passed, so the tube becomes a root of the active scene, which the last
    // expectation of this test checks.
    GameObject* tube = Instantiate(LoadPrefab("prefabs/tube.json"));
    ASSERT_NE(tube, nullptr);
    EXPECT_EQ(tube->name(), "Tube");
    EXPECT_EQ(tube->layer(), 6);
    EXPECT_EQ(tube->tag(), "Player");
    EXPECT_EQ(tube->transform()->localPosition(), Vector3(1, 2, 3));
    // Compared as the angle between two rotations, because converting from degrees rounds and a
    // quaternion and its negation describe the same turn. Comparing components could fail on equal
    // rotations.
    EXPECT_LT(math::Angle(tube->transform()->localRotation(), math::Euler(0, 0, 90)), 1e-3f);
    EXPECT_EQ(tube->transform()->localScale(), Vector3(2, 2, 2));
    ASSERT_EQ(tube->transform()->childCount(), 2);
    Transform* head = tube->transform()->GetChild(0);
    EXPECT_EQ(head->gameObject()->name(), "Head");
    EXPECT_EQ(head->gameObject()->layer(), 0) << "layers are not inherited";
    // Rotated 90 degrees about Z and scaled by 2: local up becomes world -X... twice as far.
    EXPECT_LT(math::Distance(head->position(), tube->transform()->TransformPoint({0, 1, 0})), 1e-5f);
    GameObject* body = tube->transform()->GetChild(1)->gameObject();
    // An inactive entry is still built, and so are the children under it: Segment is found below
    // although its parent is switched off.
    EXPECT_FALSE(body->activeSelf());
    EXPECT_EQ(body->transform()->GetChild(0)->gameObject()->name(), "Segment");
    EXPECT_EQ(tube->scene(), &engine.scenes().GetActiveScene());
}

TEST_F(InstantiateTest, AssignsEveryFieldKindFromTheFile) {
    Write("config/palette.json", R"({"type": "DataTest.Palette", "_title": "warm"})");
    Write("prefabs/spawn.json", R"({"name": "Spawn"})");
    // The root's component names "#child" and "#m1", which the file defines only further down.
    // References can therefore be resolved only once the ids of the whole file are known, not
    // while the components are read in order.
    Write("prefabs/all.json", R"({
        "name": "Root", "id": "root",
        "components": [{"type": "DataTest.AllKinds", "id": "all",
            "_count": 7, "_hue": "Red", "_turn": [90, 0, 0], "_tints": [{"_alpha": 0.5}],
            "_target": "#child", "_targetTransform": "#child", "_marker": "#child",
            "_markers": ["#m1", null, "#child"],
            "_palette": "asset:config/palette.json", "_spawn": "asset:prefabs/spawn.json"}],
        "children": [{"name": "Child", "id": "child",
            "components": [{"type": "DataTest.Marker", "id": "m1", "_value": 1}]}]
        })");
    GameObject* root = Instantiate(LoadPrefab("prefabs/all.json"));
    ASSERT_NE(root, nullptr) << (log.Lines().empty() ? "" : log.Lines().back().text);
    auto* all = root->GetComponent<AllKinds>();
    ASSERT_NE(all, nullptr);
    GameObject* child = root->transform()->GetChild(0)->gameObject();
    Marker* m1 = child->GetComponent<Marker>();
    EXPECT_EQ(all->_count, 7);
    EXPECT_EQ(all->_hue, datatest::Hue::Red);
    EXPECT_EQ(all->_speed, 1.5f) << "absent fields keep the constructor's value";
    EXPECT_LT(math::Angle(all->_turn, math::Euler(90, 0, 0)), 1e-3f);
    ASSERT_EQ(all->_tints.size(), 1u);
    EXPECT_EQ(all->_tints[0]._alpha, 0.5f);
    EXPECT_EQ(all->_target.Get(), child) << "an object id gives the object";
    EXPECT_EQ(all->_targetTransform.Get(), child->transform()) << "an object id gives its component of the field's type";
    // The Marker is reached by two routes. "#m1" is the component's own id, while "#child" is the
    // id of its object and is narrowed to a Marker by the type of the field. Both must give the
    // same pointer.
    EXPECT_EQ(all->_marker.Get(), m1);
    ASSERT_EQ(all->_markers.size(), 3u);
    EXPECT_EQ(all->_markers[0].Get(), m1);
    // A null entry keeps its place in the list as an empty reference, so the entries after it
    // don't move up.
    EXPECT_EQ(all->_markers[1].Get(), nullptr);
    EXPECT_EQ(all->_markers[2].Get(), m1);
    ASSERT_NE(all->_palette, nullptr);
    EXPECT_EQ(all->_palette->_title, "warm");
    // This compares pointers, not contents: loading the same path again has to return the object
    // the field already holds.
    EXPECT_EQ(all->_palette, AssetDatabase::Current().Load<Palette>("config/palette.json")) << "one shared asset";
    ASSERT_NE(all->_spawn, nullptr);
    EXPECT_EQ(all->_spawn->name(), "Spawn");
}

TEST_F(InstantiateTest, EachInstanceIsIndependent) {
    Write("prefabs/m.json", R"({"name": "M", "components": [{"type": "DataTest.Marker", "_value": 2}]})");
    // One loaded prefab serves both calls, so a write to an instance that leaked into the prefab
    // or its sibling would show up here.
    auto prefab = LoadPrefab("prefabs/m.json");
    GameObject* a = Instantiate(prefab);
    GameObject* b = Instantiate(prefab);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    a->GetComponent<Marker>()->_value = 9;
    EXPECT_EQ(b->GetComponent<Marker>()->_value, 2);
    // Only the two instances count as roots. Loading the prefab adds nothing to the scene.
    EXPECT_EQ(RootCount(), 2u);
}

TEST_F(InstantiateTest, UnderAParentAndAtAPose) {
    Write("prefabs/p.json", R"({"name": "P", "transform": {"position": [0, 0, 5], "rotation": [0, 45, 0]}})");
    auto prefab = LoadPrefab("prefabs/p.json");
    GameObject* parent = GameObject::Create("Parent");
    // The parent is moved off the origin so that local and world positions differ. The prefab's
    // local (0, 0, 5) is (10, 0, 5) in the world, and a mix-up of the two spaces can't pass
    // unnoticed.
    parent->transform()->SetPosition({10, 0, 0});

    GameObject* kept = Instantiate(prefab, parent->transform());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->transform()->parent(), parent->transform());
    EXPECT_EQ(kept->transform()->localPosition(), Vector3(0, 0, 5)) << "the prefab's local pose under the parent";

    // The pose given here is in world space and replaces the one in the file. Under a parent at
    // (10, 0, 0) the world position (1, 2, 3) needs a local position of (-9, 2, 3), and the file's
    // 45 degree turn about Y is gone.
    GameObject* placed = Instantiate(prefab, Vector3{1, 2, 3}, math::Euler(0, 0, 30), parent->transform());
    ASSERT_NE(placed, nullptr);
    EXPECT_LT(math::Distance(placed->transform()->position(), {1, 2, 3}), 1e-5f);
    EXPECT_LT(math::Angle(placed->transform()->rotation(), math::Euler(0, 0, 30)), 1e-3f);

    Marker* typed = Instantiate<Marker>(prefab, parent->transform());
    EXPECT_EQ(typed, nullptr) << "the root has no Marker";
}

// Fields and references are in place before the first Awake; Awake and OnEnable run per
// object in tree order before Instantiate returns; Start waits for the frame.
TEST_F(InstantiateTest, AwakeAndOnEnableRunInTreeOrderAfterTheWholeTreeExists) {
    // Each object covers one case. A refers to the Marker on D, the last object in the file, so a
    // set peer in A's Awake shows that references came first. Off is inactive and gets no calls at
    // all. D is active but its Recorder is disabled, so it gets Awake without OnEnable.
    Write("prefabs/r.json", R"({
        "name": "A", "components": [{"type": "DataTest.Recorder", "_value": 4, "_peer": "#m"}],
        "children": [
            {"name": "B", "components": [{"type": "DataTest.Recorder"}],
             "children": [{"name": "C", "components": [{"type": "DataTest.Recorder"}]}]},
            {"name": "Off", "active": false, "components": [{"type": "DataTest.Recorder"}]},
            {"name": "D", "components": [{"type": "DataTest.Recorder", "enabled": false}, {"type": "DataTest.Marker", "id": "m"}]}
        ]})");
    GameObject* a = Instantiate(LoadPrefab("prefabs/r.json"));
    ASSERT_NE(a, nullptr);
    // The order is depth first, with a parent before its children, and each component's OnEnable
    // follows its own Awake at once. There is no separate pass of OnEnable after all the Awakes.
    EXPECT_EQ(Recorder::Calls(), (Calls{"Awake A", "OnEnable A", "Awake B", "OnEnable B", "Awake C", "OnEnable C", "Awake D"}));
    auto* rec = a->GetComponent<Recorder>();
    EXPECT_EQ(rec->valueAtAwake, 4);
    EXPECT_TRUE(rec->peerAtAwake);
    // The three are B, Off and D. The inactive one counts, while C is a child of B and doesn't.
    EXPECT_EQ(rec->childrenAtAwake, 3) << "the whole tree existed at the first Awake";

    // Cleared so that the next comparison sees only what the frame itself adds.
    Recorder::Calls().clear();
    engine.RunFrames(1);
    // D has been woken but isn't enabled, and Off was never woken, so neither gets a Start in this
    // frame.
    EXPECT_EQ(Recorder::Calls(), (Calls{"Start A", "Start B", "Start C"}));
}

TEST_F(InstantiateTest, PrepareRunsBeforeAwake) {
    Write("prefabs/r.json", R"({"name": "L", "components": [{"type": "DataTest.Recorder"}]})");
    // The callback gets the root with its components already attached, which is why it can set a
    // field on the Recorder. The file gives no _value, so the 12 seen in Awake can only have come
    // from here. The null argument means no parent.
    GameObject* go = InstantiateWith(LoadPrefab("prefabs/r.json"), nullptr, [](GameObject& root) {
        root.GetComponent<Recorder>()->_value = 12;
        Recorder::Calls().push_back("prepare");
    });
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->GetComponent<Recorder>()->valueAtAwake, 12);
    EXPECT_EQ(Recorder::Calls(), (Calls{"prepare", "Awake L", "OnEnable L"}));
}

TEST_F(InstantiateTest, UnderAnInactiveParentNothingWakes) {
    Write("prefabs/r.json", R"({"name": "R", "components": [{"type": "DataTest.Recorder"}]})");
    GameObject* parent = GameObject::Create("Hidden");
    parent->SetActive(false);
    ASSERT_NE(Instantiate(LoadPrefab("prefabs/r.json"), parent->transform()), nullptr);
    // The instance is active itself, but its parent isn't, and that alone holds back both calls.
    // They are postponed rather than dropped: activating the parent makes them run inside
    // SetActive, with no frame in between.
    EXPECT_TRUE(Recorder::Calls().empty());
    parent->SetActive(true);
    EXPECT_EQ(Recorder::Calls(), (Calls{"Awake R", "OnEnable R"}));
}

// Provides a prefab that contains another one. The files are written in the constructor, so each
// test finds them in place before it loads anything.
class NestedPrefabTest : public testing::ContentFixture {
protected:
    NestedPrefabTest() {
        Write("prefabs/head.json", R"({"name": "Head", "id": "head",
            "components": [{"type": "DataTest.Marker", "id": "eyes", "_value": 1}]})");
        // The tube refers into the nested instance with "#headInst/eyes": first the id this file
        // gives the instance, then the id the component has inside head.json. The transform on the
        // entry places the instance under the tube.
        Write("prefabs/tube.json", R"({"name": "Tube", "components": [
                {"type": "DataTest.AllKinds", "id": "tube", "_count": 10, "_marker": "#headInst/eyes",
                 "_tint": {"_alpha": 0.5, "_steps": [1]}}],
            "children": [{"prefab": "prefabs/head.json", "id": "headInst", "transform": {"position": [0, 2, 0]}}]})");
    }
};

TEST_F(NestedPrefabTest, InstanceBuildsTheInnerTreeAndItsIdsAreReachable) {
    GameObject* tube = Instantiate(LoadPrefab("prefabs/tube.json"));
    ASSERT_NE(tube, nullptr) << log.Lines().back().text;
    GameObject* head = tube->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(head->name(), "Head");
    EXPECT_EQ(head->transform()->localPosition(), Vector3(0, 2, 0));
    EXPECT_EQ(tube->GetComponent<AllKinds>()->_marker.Get(), head->GetComponent<Marker>());
}

TEST_F(NestedPrefabTest, OverridesSetFieldsObjectsAndNestedStructsOfTheInstance) {
    // An override key is an id path, a dot and the field. "tube._count" reaches a component of the
    // instance, "tube._tint._alpha" goes on into a struct, and "headInst/eyes._value" passes
    // through the nested instance. "headInst.name" and "headInst/eyes.enabled" set properties of
    // an object and a component instead of reflected fields. The name and active state of the
    // instance's root stand directly on the entry.
    Write("prefabs/level.json", R"({"name": "Level1", "components": [{"type": "DataTest.Marker", "id": "exit"}],
        "children": [
            {"prefab": "prefabs/tube.json", "id": "t1", "name": "Red Tube", "overrides": {
                "tube._count": 5, "tube._tint._alpha": 0.75, "tube._marker": "#exit",
                "headInst/eyes._value": 8, "headInst/eyes.enabled": false, "headInst.name": "Top"}},
            {"prefab": "prefabs/tube.json", "id": "t2", "active": false}
        ]})");
    GameObject* level = Instantiate(LoadPrefab("prefabs/level.json"));
    ASSERT_NE(level, nullptr) << log.Lines().back().text;
    GameObject* t1 = level->transform()->GetChild(0)->gameObject();
    GameObject* t2 = level->transform()->GetChild(1)->gameObject();
    EXPECT_EQ(t1->name(), "Red Tube");
    EXPECT_EQ(t2->name(), "Tube");
    EXPECT_FALSE(t2->activeSelf());

    auto* k1 = t1->GetComponent<AllKinds>();
    EXPECT_EQ(k1->_count, 5);
    EXPECT_EQ(k1->_tint._alpha, 0.75f);
    EXPECT_EQ(k1->_tint._steps, std::vector<int>{1}) << "the other struct fields keep the prefab's values";
    // Without the override this reference leads to the eyes inside the tube's own head. The new
    // value is looked up among the ids of level.json, where "exit" is defined.
    EXPECT_EQ(k1->_marker.Get(), level->GetComponent<Marker>()) << "override values refer into the outer file";
    GameObject* head1 = t1->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(head1->name(), "Top");
    EXPECT_EQ(head1->GetComponent<Marker>()->_value, 8);
    EXPECT_FALSE(head1->GetComponent<Marker>()->enabled());

    auto* k2 = t2->GetComponent<AllKinds>();
    EXPECT_EQ(k2->_count, 10) << "the second instance has the prefab's values";
    // Ids are resolved separately for each instance: t2's marker is the one in its own head, not
    // the one in t1's, although both come from the same "#headInst/eyes".
    EXPECT_EQ(k2->_marker.Get(), t2->transform()->GetChild(0)->gameObject()->GetComponent<Marker>());
}

}  // namespace
}  // namespace engine
