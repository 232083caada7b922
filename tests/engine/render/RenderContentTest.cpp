// Renderers, lights and particle systems built from prefab files: meshes from descriptions,
// inline and asset materials, bones, particle settings, and the errors bad content gets.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/data/AssetDatabase.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/render/RenderContentFixture.h"

using namespace engine;

namespace {

// The order of construction matters. The fixture base comes first, resetting static state and
// pointing the asset database at the temporary folder, and the engine member is made after that.
// Destruction runs the other way, so the engine is gone before the fixture resets static state
// again.
class RenderContentTest : public ::testing::Test, public rendertest::RenderContentFixture {
protected:
    Engine engine;

    // A one-object prefab holding the given component entries.
    GameObject* BuildWith(const std::string& components, const std::string& path = "prefabs/thing.json") {
        // The text is pasted between the array brackets, so it may hold several entries separated
        // by commas. The object name and the default path reappear in the error prefix that the
        // bad-content tests look for, so change them together.
        Write(path, R"({"name": "Thing", "components": [)" + components + "]}");
        return Build(path);
    }
    // Must run before a prefab that refers to the file is built. Tests below repeat its colour and
    // glossiness as literals, so a change here has to be carried over to them.
    void WriteGold() {
        Write("materials/gold.json",
              R"({"type": "Material", "shader": "Lit", "color": "#f2c94c", "glossiness": 0.85, "rim": 0.6})");
    }
};

// A fingerprint, not a vertex-by-vertex comparison: segment counts show up in the array sizes and
// dimensions in the bounds. Two meshes differing just in normals or UVs would count as the same.
void ExpectSameGeometry(const Mesh& a, const Mesh& b) {
    EXPECT_EQ(a.vertexCount(), b.vertexCount());
    EXPECT_EQ(a.indices().size(), b.indices().size());
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(a.bounds().min[i], b.bounds().min[i], 1e-5f);
        EXPECT_NEAR(a.bounds().max[i], b.bounds().max[i], 1e-5f);
    }
    EXPECT_EQ(a.isSkinned(), b.isSkinned());
}

TEST_F(RenderContentTest, MeshRendererGetsItsMeshMaterialsAndFlags) {
    WriteGold();
    GameObject* go = BuildWith(R"(
        {"type": "MeshFilter", "mesh": {"shape": "roundedBox", "size": [2, 1, 0.5], "radius": 0.2}},
        {"type": "MeshRenderer", "castShadows": false, "sortingOrder": 3, "materials": [
            {"shader": "Unlit", "color": "#ff000080", "glossiness": 0.25, "rim": 0.1},
            {"asset": "asset:materials/gold.json"}]})");
    // The last log line is printed as the reason when the build fails. The empty check is needed
    // because back() on an empty list is undefined.
    ASSERT_NE(go, nullptr) << (log.Lines().empty() ? "" : log.Lines().back().text);

    const MeshPtr& mesh = go->GetComponent<MeshFilter>()->sharedMesh();
    ASSERT_NE(mesh, nullptr);
    ExpectSameGeometry(*mesh, *MeshFactory::RoundedBox({2, 1, 0.5f}, 0.2f));

    auto* r = go->GetComponent<MeshRenderer>();
    EXPECT_FALSE(r->castShadows());
    EXPECT_EQ(r->sortingOrder(), 3);
    ASSERT_EQ(r->sharedMaterials().size(), 2u);
    const Material& inline0 = *r->sharedMaterials()[0];
    EXPECT_EQ(inline0.shaderName(), "Unlit");
    EXPECT_NEAR(inline0.color().r, 1.0f, 1e-6f);
    // The last hex pair is alpha: 80 is 128, so 128 / 255 is about 0.502.
    EXPECT_NEAR(inline0.color().a, 128 / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(inline0.GetFloat("_Glossiness"), 0.25f);
    EXPECT_FLOAT_EQ(inline0.GetFloat("_Rim"), 0.1f);

    // Loading the path again has to hand back the asset the renderer already uses, since the check
    // below compares pointers.
    auto gold = AssetDatabase::Current().Load<MaterialAsset>("materials/gold.json");
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(r->sharedMaterials()[1], gold->material()) << "an asset material is shared, not copied";
    // The JSON gives no name, so this one comes from the file name without its folder and
    // extension.
    EXPECT_EQ(gold->material()->name(), "gold");
    EXPECT_FLOAT_EQ(gold->material()->GetFloat("_Glossiness"), 0.85f);
}

TEST_F(RenderContentTest, EqualDescriptionsShareOneMeshAndOthersDoNot) {
    // These values must equal the loader's own defaults, because the empty description further
    // down is expected to yield the very same mesh. Changing a default means changing this text
    // too.
    const std::string box = R"({"type": "MeshFilter", "mesh": {"shape": "roundedBox", "size": [1, 1, 1], "radius": 0.15}})";
    GameObject* a = BuildWith(box, "prefabs/a.json");
    GameObject* b = BuildWith(box, "prefabs/b.json");
    // A second instance of a prefab already built, as opposed to b, which is a different file with
    // equal text.
    GameObject* a2 = Build("prefabs/a.json");
    // Left-out parameters are the defaults, so this is the same box.
    GameObject* d = BuildWith(R"({"type": "MeshFilter", "mesh": {}})", "prefabs/d.json");
    GameObject* c = BuildWith(R"({"type": "MeshFilter", "mesh": {"shape": "roundedBox", "radius": 0.3}})", "prefabs/c.json");
    ASSERT_TRUE(a && b && a2 && c && d);
    // Sharing is checked by pointer, so an equal but separate copy fails. The last prefab differs
    // from the others in its radius alone, 0.3 against 0.15, and that is enough to need another
    // mesh.
    const MeshPtr& mesh = a->GetComponent<MeshFilter>()->sharedMesh();
    EXPECT_EQ(b->GetComponent<MeshFilter>()->sharedMesh(), mesh);
    EXPECT_EQ(a2->GetComponent<MeshFilter>()->sharedMesh(), mesh);
    EXPECT_EQ(d->GetComponent<MeshFilter>()->sharedMesh(), mesh);
    EXPECT_NE(c->GetComponent<MeshFilter>()->sharedMesh(), mesh);
}

TEST_F(RenderContentTest, AFilterWithoutAMeshFieldKeepsTheMeshCodeGives) {
    GameObject* go = BuildWith(R"({"type": "MeshFilter"})");
    ASSERT_NE(go, nullptr);
    // A missing mesh field and an empty one differ: the missing field leaves the pointer null,
    // without an error, while an empty description builds the default box.
    EXPECT_EQ(go->GetComponent<MeshFilter>()->sharedMesh(), nullptr);
}

// Pairs a description with the factory call it should amount to. The mesh text is a whole JSON
// object, pasted in as the value of the filter's mesh field.
struct ShapeCase {
    const char* name;
    const char* mesh;
    std::function<MeshPtr()> expected;
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second
// ::testing::Test beside the one RenderContentTest already has.
class MeshShapeTest : public RenderContentTest, public ::testing::WithParamInterface<ShapeCase> {};

// Each parameter reaches the factory argument of its name, and left-out ones take that
// shape's own defaults.
TEST_P(MeshShapeTest, DescriptionBuildsTheFactoryMesh) {
    GameObject* go = BuildWith(std::string(R"({"type": "MeshFilter", "mesh": )") + GetParam().mesh + "}");
    ASSERT_NE(go, nullptr) << (log.Lines().empty() ? "" : log.Lines().back().text);
    const MeshPtr& mesh = go->GetComponent<MeshFilter>()->sharedMesh();
    ASSERT_NE(mesh, nullptr);
    ExpectSameGeometry(*mesh, *GetParam().expected());
}

// Cases that leave parameters out call the factory without those arguments, so they follow its
// defaults. The last case asks for 100000000 segments around and must get the 256 of its expected
// mesh, while its latitude of 3 passes through unchanged; the limit keeps a typing error in
// content from demanding an enormous mesh.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshShapeTest,
    ::testing::Values(
        ShapeCase{"RoundedBox", R"({"shape": "roundedBox", "size": [3, 2, 1], "radius": 0.4, "segments": 2})",
                  [] { return MeshFactory::RoundedBox({3, 2, 1}, 0.4f, 2); }},
        ShapeCase{"Sphere", R"({"shape": "sphere", "radius": 0.7, "longitude": 10, "latitude": 6})",
                  [] { return MeshFactory::Sphere(0.7f, 10, 6); }},
        ShapeCase{"SphereDefaults", R"({"shape": "sphere"})", [] { return MeshFactory::Sphere(); }},
        ShapeCase{"Cylinder", R"({"shape": "cylinder", "radius": 0.3, "height": 2.5, "segments": 12})",
                  [] { return MeshFactory::Cylinder(0.3f, 2.5f, 12); }},
        ShapeCase{"CapsuleDefaultHeight", R"({"shape": "capsule", "radius": 0.25})",
                  [] { return MeshFactory::Capsule(0.25f); }},
        ShapeCase{"Torus", R"({"shape": "torus", "majorRadius": 0.8, "minorRadius": 0.1, "majorSegments": 16, "minorSegments": 6})",
                  [] { return MeshFactory::Torus(0.8f, 0.1f, 16, 6); }},
        ShapeCase{"Coin", R"({"shape": "coin", "radius": 0.4, "thickness": 0.2, "segments": 20})",
                  [] { return MeshFactory::Coin(0.4f, 0.2f, 20); }},
        ShapeCase{"Quad", R"({"shape": "quad", "size": [2, 0.5]})", [] { return MeshFactory::Quad({2, 0.5f}); }},
        ShapeCase{"TubeSegment", R"({"shape": "tubeSegment", "radius": 0.36, "length": 0.42, "radialSegments": 12, "rings": 4, "capRings": 3})",
                  [] { return MeshFactory::TubeSegment(0.36f, 0.42f, 12, 4, 3); }},
        ShapeCase{"HugeCountsAreLimited", R"({"shape": "sphere", "longitude": 100000000, "latitude": 3})",
                  [] { return MeshFactory::Sphere(0.5f, 256, 3); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The children are listed as Head, Tail, Middle on purpose, so the expected order can come from
// nothing but the bones list. Their heights of 0, 0.21 and 0.42 are the tube's rest positions 0,
// L/2 and L for a length of 0.42.
TEST_F(RenderContentTest, SkinnedRendererGetsBonesInOrderAndItsMesh) {
    Write("prefabs/segment.json", R"({
        "name": "Segment",
        "components": [{"type": "SkinnedMeshRenderer", "bones": ["#tail", "#middle", "#head"],
                        "mesh": {"shape": "tubeSegment", "radius": 0.36, "length": 0.42},
                        "materials": [{"color": "#e84a5f", "glossiness": 0.8, "rim": 0.7}]}],
        "children": [
            {"name": "Head", "id": "head", "transform": {"position": [0, 0.42, 0]}},
            {"name": "Tail", "id": "tail"},
            {"name": "Middle", "id": "middle", "transform": {"position": [0, 0.21, 0]}}]})");
    GameObject* go = Build("prefabs/segment.json");
    ASSERT_NE(go, nullptr) << (log.Lines().empty() ? "" : log.Lines().back().text);
    auto* r = go->GetComponent<SkinnedMeshRenderer>();
    std::vector<std::string> names;
    // An unresolved bone becomes the text "null", so the comparison below reports it instead of
    // the loop crashing on it.
    for (Transform* b : r->bones()) names.push_back(b ? b->gameObject()->name() : "null");
    EXPECT_EQ(names, (std::vector<std::string>{"Tail", "Middle", "Head"}));
    ASSERT_NE(r->sharedMesh(), nullptr);
    ExpectSameGeometry(*r->sharedMesh(), *MeshFactory::TubeSegment(0.36f, 0.42f));
    std::vector<Matrix4x4> palette;
    EXPECT_TRUE(r->GetBonePalette(palette));
    // The material in the prefab names no shader, so this is the default one.
    EXPECT_EQ(r->sharedMaterial()->shaderName(), "Lit");
    EXPECT_FLOAT_EQ(r->sharedMaterial()->GetFloat("_Rim"), 0.7f);
}

// The first entry changes the colour and so needs a material of its own. The second writes the
// asset's colour again in hex, and since values are compared rather than the mere presence of a
// field, it stays the shared asset material.
TEST_F(RenderContentTest, AssetMaterialWithChangedFieldsIsAVariantOfIt) {
    WriteGold();
    GameObject* go = BuildWith(R"({"type": "MeshRenderer", "materials": [
        {"asset": "asset:materials/gold.json", "color": [1, 0, 0, 1]},
        {"asset": "asset:materials/gold.json", "color": "#f2c94c"}]})");
    ASSERT_NE(go, nullptr) << (log.Lines().empty() ? "" : log.Lines().back().text);
    auto gold = AssetDatabase::Current().Load<MaterialAsset>("materials/gold.json");
    const auto& m = go->GetComponent<MeshRenderer>()->sharedMaterials();
    ASSERT_EQ(m.size(), 2u);
    // A separate object is essential here: writing red into the shared material would recolour
    // everything else that uses the asset.
    EXPECT_NE(m[0], gold->material());
    EXPECT_EQ(m[0]->color(), Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(m[0]->GetFloat("_Glossiness"), 0.85f) << "the rest comes from the asset";
    EXPECT_EQ(m[1], gold->material()) << "restating the asset's own values changes nothing";
}

// Override keys join a component's id and a field name. The mesh override replaces the whole
// description: had the box's size been merged into it, the sphere would be refused for an unknown
// field, as ParameterTheShapeHasNot shows below.
TEST_F(RenderContentTest, OverridesOfANestedInstanceRebuildMeshAndMaterials) {
    Write("prefabs/box.json", R"({"name": "Box", "components": [
        {"type": "MeshFilter", "id": "filter", "mesh": {"shape": "roundedBox", "size": [1, 1, 1]}},
        {"type": "MeshRenderer", "id": "renderer", "materials": [{"color": "#ffffff"}]}]})");
    Write("prefabs/outer.json", R"({"name": "Outer", "children": [
        {"prefab": "prefabs/box.json", "id": "box", "overrides": {
            "filter.mesh": {"shape": "sphere", "radius": 2},
            "renderer.materials": [{"color": "#0000ff"}], "renderer.sortingOrder": 5}}]})");
    GameObject* go = Build("prefabs/outer.json");
    ASSERT_NE(go, nullptr) << (log.Lines().empty() ? "" : log.Lines().back().text);
    // The outer prefab has no components and one child, so child 0 is the nested box.
    GameObject* box = go->transform()->GetChild(0)->gameObject();
    ExpectSameGeometry(*box->GetComponent<MeshFilter>()->sharedMesh(), *MeshFactory::Sphere(2));
    auto* r = box->GetComponent<MeshRenderer>();
    EXPECT_EQ(r->sharedMaterial()->color(), Color(0, 0, 1, 1));
    EXPECT_EQ(r->sortingOrder(), 5);
}

TEST_F(RenderContentTest, ParticleSystemGetsItsSettings) {
    GameObject* go = BuildWith(R"({"type": "ParticleSystem", "duration": 1.5, "loop": false, "playOnAwake": false,
        "rateOverTime": 0, "maxParticles": 40, "bursts": [{"time": 0.5, "count": 3}, {"time": 0, "count": 20}],
        "startLifetime": {"min": 0.5, "max": 1.2}, "startSpeed": {"min": 2, "max": 6}, "startSize": {"min": 0.1, "max": 0.2},
        "startColor": {"min": "#ffd700", "max": "#ff69b4"}, "gravity": [0, -9.8, 0], "spreadAngle": 180,
        "endSizeMultiplier": 0.3, "fadeOut": false, "simulationSpace": "Local", "randomSeed": 7,
        "materials": [{"shader": "Particle/Additive"}]})");
    ASSERT_NE(go, nullptr) << (log.Lines().empty() ? "" : log.Lines().back().text);
    auto* ps = go->GetComponent<ParticleSystem>();
    EXPECT_FLOAT_EQ(ps->duration(), 1.5f);
    EXPECT_FALSE(ps->loop());
    EXPECT_FALSE(ps->isPlaying()) << "playOnAwake false";
    EXPECT_FLOAT_EQ(ps->rateOverTime(), 0);
    EXPECT_EQ(ps->maxParticles(), 40);
    ASSERT_EQ(ps->bursts().size(), 2u);
    // The file lists the burst at 0.5 first, so finding the one at 0 here proves the sorting.
    EXPECT_FLOAT_EQ(ps->bursts()[0].time, 0) << "bursts are kept in time order";
    EXPECT_EQ(ps->bursts()[0].count, 20);
    EXPECT_FLOAT_EQ(ps->startLifetime().max, 1.2f);
    EXPECT_FLOAT_EQ(ps->startSpeed().min, 2);
    EXPECT_FLOAT_EQ(ps->startSize().max, 0.2f);
    // In #ffd700 the green pair d7 is 215, and in #ff69b4 the blue pair b4 is 180.
    EXPECT_NEAR(ps->startColor().min.g, 215 / 255.0f, 1e-6f);
    EXPECT_NEAR(ps->startColor().max.b, 180 / 255.0f, 1e-6f);
    EXPECT_EQ(ps->gravity(), Vector3(0, -9.8f, 0));
    EXPECT_FLOAT_EQ(ps->spreadAngle(), 180);
    EXPECT_FLOAT_EQ(ps->endSizeMultiplier(), 0.3f);
    EXPECT_FALSE(ps->fadeOut());
    EXPECT_EQ(ps->simulationSpace(), ParticleSystemSimulationSpace::Local);
    EXPECT_EQ(ps->randomSeed(), 7u);
    EXPECT_EQ(ps->sharedMaterial()->shaderName(), "Particle/Additive");
    // Play has to be called by hand because playOnAwake is false. With a rate of 0 and the other
    // burst not due until 0.5, the count is exactly the 20 of the first burst, well within the
    // limit of 40 particles.
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 20) << "the burst at 0 goes out on Play";
}

// Out-of-range numbers do not refuse the prefab, unlike misspelled or mistyped fields. They are
// pulled to the nearest limit: a duration of 0 becomes 0.05, a rate of -5 becomes 0 and a maximum
// of -1 becomes 0.
TEST_F(RenderContentTest, ParticleSettingsKeepTheSettersLimits) {
    GameObject* go = BuildWith(R"({"type": "ParticleSystem", "duration": 0, "rateOverTime": -5, "maxParticles": -1})");
    ASSERT_NE(go, nullptr);
    auto* ps = go->GetComponent<ParticleSystem>();
    EXPECT_FLOAT_EQ(ps->duration(), 0.05f);
    EXPECT_FLOAT_EQ(ps->rateOverTime(), 0);
    EXPECT_EQ(ps->maxParticles(), 0);
}

TEST_F(RenderContentTest, SpriteAndLightGetTheirFields) {
    GameObject* go = BuildWith(R"(
        {"type": "SpriteRenderer", "sprite": "textures/missing.png", "color": "#80ff00", "size": [2, 3],
         "uvRect": [0, 0, 0.5, 0.5], "flipX": true, "sortingOrder": 2},
        {"type": "Light", "color": [1, 0.5, 0.25, 1], "intensity": 1.4})");
    ASSERT_NE(go, nullptr) << (log.Lines().empty() ? "" : log.Lines().back().text);
    auto* s = go->GetComponent<SpriteRenderer>();
    ASSERT_NE(s->sprite(), nullptr);
    EXPECT_TRUE(s->sprite()->isFallback()) << "a missing image shows as the magenta checker";
    EXPECT_TRUE(log.Contains("textures/missing.png"));
    EXPECT_EQ(s->size(), Vector2(2, 3));
    EXPECT_EQ(s->uvRect(), Vector4(0, 0, 0.5f, 0.5f));
    EXPECT_TRUE(s->flipX());
    EXPECT_EQ(s->sortingOrder(), 2);
    EXPECT_EQ(s->sharedMaterial()->shaderName(), "Sprite") << "no materials field keeps the default";
    auto* light = go->GetComponent<Light>();
    EXPECT_EQ(light->color(), Color(1, 0.5f, 0.25f, 1));
    EXPECT_FLOAT_EQ(light->intensity(), 1.4f);
}

TEST_F(RenderContentTest, OneImageFileIsOneTexture) {
    GameObject* go = BuildWith(R"(
        {"type": "SpriteRenderer", "sprite": "textures/stripes.png"},
        {"type": "MeshRenderer", "materials": [{"texture": "textures/stripes.png"}]})");
    ASSERT_NE(go, nullptr);
    // Compares pointers across two kinds of component: the sprite field and a material's texture
    // field must lead to one texture object for the same path.
    EXPECT_EQ(go->GetComponent<SpriteRenderer>()->sprite(), go->GetComponent<MeshRenderer>()->sharedMaterial()->mainTexture());
}

// The components text goes through BuildWith, so it is one or more entries without the brackets.
// Fragments are plain substrings that may appear in any order, which leaves the wording around
// them free to change.
struct BadCase {
    const char* name;
    const char* components;
    std::vector<const char*> fragments;  // all in the one error line
};

class BadRenderContentTest : public RenderContentTest, public ::testing::WithParamInterface<BadCase> {};

// Nothing is built, and the error names the file, the object, the field and the problem.
TEST_P(BadRenderContentTest, IsRefusedWithAClearError) {
    WriteGold();
    // This file exists so that MaterialAssetIsAPrefab fails because of the asset's type and not
    // because the file is missing. The gold material above does the same for MaterialIsAString,
    // whose path is valid but whose form is not.
    Write("prefabs/other.json", R"({"name": "Other"})");
    EXPECT_EQ(BuildWith(GetParam().components), nullptr);
    // A refused prefab must leave no half-built object behind in the scene.
    EXPECT_EQ(RootCount(), 0u);
    ASSERT_FALSE(log.Lines().empty());
    // The error has to be the last thing logged; a message written after it would be checked in
    // its place.
    const std::string& line = log.Lines().back().text;
    EXPECT_NE(line.find("prefabs/thing.json: Thing: "), std::string::npos) << line;
    for (const char* f : GetParam().fragments) EXPECT_NE(line.find(f), std::string::npos) << "no \"" << f << "\" in: " << line;
}

// Field paths carry the list index, as in materials[0].color. For an unknown name the error must
// also offer valid ones, which is why "Lit/Transparent" is expected after "Lti" and both
// roundedBox and tubeSegment after "cube". MistypedParameter gives no shape, so its radius is
// judged as that of the default rounded box.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadRenderContentTest,
    ::testing::Values(
        BadCase{"UnknownShape", R"({"type": "MeshFilter", "mesh": {"shape": "cube"}})",
                {"MeshFilter.mesh.shape", "\"cube\"", "roundedBox", "tubeSegment"}},
        BadCase{"ShapeNumberNamingNoShape", R"({"type": "MeshFilter", "mesh": {"shape": 42}})",
                {"MeshFilter.mesh.shape", "42"}},
        BadCase{"ParameterTheShapeHasNot", R"({"type": "MeshFilter", "mesh": {"shape": "sphere", "size": [1, 1, 1]}})",
                {"MeshFilter.mesh.size", "unknown field"}},
        BadCase{"MistypedParameter", R"({"type": "MeshFilter", "mesh": {"radius": "big"}})",
                {"MeshFilter.mesh.radius", "expected a number"}},
        BadCase{"UnknownShader", R"({"type": "MeshRenderer", "materials": [{"shader": "Lti"}]})",
                {"MeshRenderer.materials[0].shader", "Lit/Transparent"}},
        BadCase{"BadColour", R"({"type": "MeshRenderer", "materials": [{"color": "#ff00"}]})",
                {"MeshRenderer.materials[0].color", "#rrggbb"}},
        BadCase{"MaterialIsAString", R"({"type": "MeshRenderer", "materials": ["asset:materials/gold.json"]})",
                {"MeshRenderer.materials[0]", "expected an object"}},
        BadCase{"MaterialAssetIsAPrefab", R"({"type": "MeshRenderer", "materials": [{"asset": "asset:prefabs/other.json"}]})",
                {"MeshRenderer.materials[0].asset", "not a"}},
        BadCase{"MissingMaterialAsset", R"({"type": "MeshRenderer", "materials": [{"asset": "asset:materials/none.json"}]})",
                {"MeshRenderer.materials[0].asset", "materials/none.json"}},
        BadCase{"MisspelledRendererField", R"({"type": "MeshRenderer", "castShadow": false})",
                {"MeshRenderer.castShadow", "unknown field"}},
        BadCase{"BoneNotInTheFile", R"({"type": "SkinnedMeshRenderer", "bones": ["#nowhere"]})",
                {"SkinnedMeshRenderer.bones[0]", "nowhere"}},
        BadCase{"UnknownSimulationSpace", R"({"type": "ParticleSystem", "simulationSpace": "Galaxy"})",
                {"ParticleSystem.simulationSpace", "Local"}},
        BadCase{"RangeAsANumber", R"({"type": "ParticleSystem", "startSpeed": 3})",
                {"ParticleSystem.startSpeed", "expected an object"}},
        BadCase{"MisspelledLightField", R"({"type": "Light", "intensty": 2})", {"Light.intensty", "unknown field"}}),
    [](const auto& info) { return std::string(info.param.name); });

// One unknown field, "colour", makes the asset unusable, and with it the prefab that refers to it.
// The error must name the asset file and its field, since the prefab itself has nothing to
// correct.
TEST_F(RenderContentTest, BadMaterialAssetFileIsReportedAtItsUse) {
    Write("materials/bad.json", R"({"type": "Material", "shader": "Lit", "colour": "#ffffff"})");
    EXPECT_EQ(BuildWith(R"({"type": "MeshRenderer", "materials": [{"asset": "asset:materials/bad.json"}]})"), nullptr);
    ASSERT_FALSE(log.Lines().empty());
    const std::string& line = log.Lines().back().text;
    EXPECT_NE(line.find("materials/bad.json"), std::string::npos) << line;
    EXPECT_NE(line.find("Material.colour"), std::string::npos) << line;
}

}  // namespace

namespace {

// The materials the game ships: all load, and the ground stays lighter than its walls.
TEST(ShippedMaterials, LoadAndKeepTheGroundLighterThanTheWalls) {
    // A database of its own over the source tree's content folder, with neither the fixture nor an
    // engine. TUBULA_SOURCE_DIR must be defined by the build as a string literal.
    AssetDatabase db(std::string(TUBULA_SOURCE_DIR) + "/content");
    // The Rec. 709 luminance weights, applied to the colour values as stored. They add up to 1, so
    // white gives 1 and black 0, and green counts far more than blue.
    auto luminance = [](const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    // Declared ahead because each assignment happens inside an ASSERT_NO_THROW statement. If a
    // load throws, the test ends there, before an empty pointer could be used.
    std::shared_ptr<MaterialAsset> ground, wall, coin;
    ASSERT_NO_THROW(ground = db.LoadOrThrow<MaterialAsset>("materials/ground.json"));
    ASSERT_NO_THROW(wall = db.LoadOrThrow<MaterialAsset>("materials/wall.json"));
    ASSERT_NO_THROW(coin = db.LoadOrThrow<MaterialAsset>("materials/coin.json"));
    // The margin asks for a visible difference, not just a larger number: with a wall at 0.4 the
    // ground has to be above 0.5.
    EXPECT_GT(luminance(ground->material()->color()), luminance(wall->material()->color()) + 0.1f);
    EXPECT_GT(coin->material()->GetFloat("_Glossiness"), ground->material()->GetFloat("_Glossiness"));
}

}  // namespace
