/*
 * Builds a mesh, a material and, if asked, a box collider for its object from content fields.
 * Awake swaps an unknown shape for a small sphere, then takes mesh and material from two caches
 * that live as long as the program. Objects with equal values therefore hold the same mesh and
 * material, and a change made to either shows on all of them.
 */
#include "apps/tubula/showcase/ShowcaseShape.h"

#include <map>
#include <sstream>
#include <tuple>

#include "engine/base/Log.h"
#include "engine/base/FieldVisitor.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace tubula {

using namespace engine;

namespace {

// The names here must match IsKnownShape: a name known there but not here would give a null mesh.
// Size parts a shape does not use are ignored, so a Sphere of size (2, 5, 5) has radius 1.
MeshPtr MakeMesh(const std::string& shape, const Vector3& s, float r) {
    if (shape == "RoundedBox") return MeshFactory::RoundedBox(s, r);
    if (shape == "Sphere") return MeshFactory::Sphere(s.x * 0.5f);
    if (shape == "Cylinder") return MeshFactory::Cylinder(s.x * 0.5f, s.y);
    if (shape == "Capsule") return MeshFactory::Capsule(s.x * 0.5f, s.y);
    if (shape == "Torus") return MeshFactory::Torus(s.x * 0.5f, r);
    if (shape == "Coin") return MeshFactory::Coin(s.x * 0.5f, s.z);
    if (shape == "Quad") return MeshFactory::Quad({s.x, s.y});
    return nullptr;
}

// Shared between every shape of a scene, like imported assets would be.
const MeshPtr& MeshFor(const std::string& shape, const Vector3& s, float r) {
    static std::map<std::tuple<std::string, float, float, float, float>, MeshPtr> cache;
    // The key holds all the values, even those the shape ignores, so spheres that differ just in y
    // get separate meshes. References into a std::map stay valid as it grows, which lets the slot
    // be returned by reference.
    auto& slot = cache[{shape, s.x, s.y, s.z, r}];
    if (!slot) slot = MakeMesh(shape, s, r);
    return slot;
}

const MaterialPtr& MaterialFor(const std::string& shader, const Color& c, float gloss, float rim) {
    static std::map<std::tuple<std::string, float, float, float, float, float, float>, MaterialPtr> cache;
    auto& slot = cache[{shader, c.r, c.g, c.b, c.a, gloss, rim}];
    if (!slot) {
        slot = std::make_shared<Material>(shader, c);
        slot->SetFloat("_Glossiness", gloss);
        slot->SetFloat("_Rim", rim);
    }
    return slot;
}

}  // namespace

bool ShowcaseShape::IsKnownShape(const std::string& s) {
    return s == "RoundedBox" || s == "Sphere" || s == "Cylinder" || s == "Capsule" || s == "Torus" || s == "Coin" ||
           s == "Quad";
}

void ShowcaseShape::Reflect(FieldVisitor& v) {
    v.Field("shape", shape);
    v.Field("size", size);
    v.Field("radius", radius);
    v.Field("color", color);
    v.Field("shader", shader);
    v.Field("glossiness", glossiness);
    v.Field("rim", rim);
    v.Field("castShadows", castShadows);
    v.Field("collider", collider);
}

void ShowcaseShape::Awake() {
    if (!IsKnownShape(shape)) {
        LogError(gameObject()->name(), ": unknown shape \"", shape, "\"; drawing a sphere");
        shape = "Sphere";
        size = Vector3(0.5f);
    }
    gameObject()->AddComponent<MeshFilter>()->SetSharedMesh(MeshFor(shape, size, radius));
    auto* renderer = gameObject()->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(MaterialFor(shader, color, glossiness, rim));
    renderer->SetCastShadows(castShadows);
    if (collider) {
        Vector3 box = size;
        // The box follows what MakeMesh reads from size: a Cylinder of size (1, 3, 9) gets (1, 3,
        // 1), and a Coin of size (2, 7, 0.2) gets (2, 2, 0.2).
        if (shape == "Sphere") box = Vector3(size.x);
        if (shape == "Cylinder" || shape == "Capsule") box = Vector3(size.x, size.y, size.x);
        if (shape == "Coin") box = Vector3(size.x, size.x, size.z);
        gameObject()->AddComponent<BoxCollider>()->SetSize(box);
    }
}

}  // namespace tubula

using tubula::ShowcaseShape;
TUBULA_REGISTER_COMPONENT(ShowcaseShape)
