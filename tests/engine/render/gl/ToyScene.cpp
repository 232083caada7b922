/*
 * Assembles a fixed scene out of ordinary engine objects, so that a renderer can be tried on lit
 * meshes, skinned tubes and particles at once. Build sets up the camera and light first, then the
 * static meshes, the two tubes with their heads, and last the particles, which it steps forward
 * itself. Plain meshes go through AddMesh, while AddTube gives each stretch between two points its
 * own three bones. Both helpers create their objects in the current engine, so one must exist
 * before they are called. Build hands back pointers to the pieces a test may want to inspect.
 */
#include "ToyScene.h"

#include <cmath>

#include "engine/base/Polyline.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace toyscene {

namespace {
// Every call makes a new material. Objects share one only when the caller passes the same pointer
// on, as the walls do.
MaterialPtr Lit(const Color& c, float gloss = 0.6f, float rim = 0.5f) {
    auto m = std::make_shared<Material>("Lit", c);
    m->SetFloat("_Glossiness", gloss);
    m->SetFloat("_Rim", rim);
    return m;
}
// Bones look along the ground normal with their up along the tube.
Quaternion Along(const Vector3& dir) { return math::LookRotation(Vector3(0, 0, 1), dir); }
}  // namespace

// Returns the new object so that the caller can go on to change its components, for example to
// turn off shadow casting.
GameObject* AddMesh(const char* name, const MeshPtr& mesh, const MaterialPtr& material, const Vector3& position,
                    const Quaternion& rotation) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPositionAndRotation(position, rotation);
    go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    return go;
}

// N points give N - 1 segments, in the order of the points. At least two points are required,
// because the first two are read before the loop.
std::vector<GameObject*> AddTube(const std::vector<Vector3>& points, float radius, const MaterialPtr& material) {
    std::vector<GameObject*> out;
    // One mesh serves all segments and takes its length from the first gap only, so the points
    // must be evenly spaced for the mesh to fit the later gaps.
    float length = glm::length(points[1] - points[0]);
    MeshPtr mesh = MeshFactory::TubeSegment(radius, length);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        Vector3 a = points[i], b = points[i + 1];
        // The chain's ends have no neighbour, so one is mirrored from the segment itself. With a =
        // (0, 0) and b = (0.4, 0), before becomes (-0.4, 0), and the end bone points straight
        // along the segment.
        Vector3 before = i > 0 ? points[i - 1] : a - (b - a);
        Vector3 after = i + 2 < points.size() ? points[i + 2] : b + (b - a);
        GameObject* seg = GameObject::Create("Segment");
        seg->transform()->SetPosition(a);
        Transform* bones[3];
        const Vector3 at[3] = {a, (a + b) * 0.5f, b};
        // Neighbouring segments must agree on the direction at their shared point, or the tube
        // would show a crease there. For the points (0, 0), (1, 0), (1, 1), the first segment's
        // Exit uses (1, 1) - (0, 0), and the second segment's Enter uses the same difference, so
        // both give (0.71, 0.71).
        const Vector3 dir[3] = {math::Normalized(b - before), math::Normalized(b - a), math::Normalized(after - a)};
        const char* names[3] = {"Enter", "Middle", "Exit"};
        for (int k = 0; k < 3; ++k) {
            GameObject* bone = GameObject::Create(names[k], seg->transform());
            // The points are world positions, so the bone's pose is set in world space although it
            // is a child of the segment.
            bone->transform()->SetPositionAndRotation(at[k], Along(dir[k]));
            bones[k] = bone->transform();
        }
        auto* r = seg->AddComponent<SkinnedMeshRenderer>();
        r->SetSharedMesh(mesh);
        r->SetBones({bones[0], bones[1], bones[2]});
        r->SetSharedMaterial(material);
        out.push_back(seg);
    }
    return out;
}

ToyScene Build() {
    ToyScene s;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    Vector3 eye(0, -7.5f, -23.0f);
    // The eye sits 7.8 below its target and 23 in front of it, so the view tilts up by about 19
    // degrees.
    cam->transform()->SetPositionAndRotation(eye, math::LookRotation(Vector3(0, 0.3f, 0) - eye, Vector3(0, 1, 0)));
    s.camera = cam->AddComponent<Camera>();
    s.camera->SetFieldOfView(38);
    s.camera->SetBackgroundColor(Color(0.93f, 0.89f, 0.97f, 1));

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(math::LookRotation(Vector3(0.35f, -0.55f, 0.75f), Vector3(0, 1, 0)));
    sun->AddComponent<Light>();

    // Ground: its top face is the plane z = 0, facing the camera.
    s.ground = AddMesh("Ground", MeshFactory::RoundedBox({8.5f, 12.5f, 1}, 0.45f), Lit({0.72f, 0.87f, 0.81f, 1}, 0.15f, 0.15f),
                       {0, 0, 0.5f});
    s.ground->GetComponent<MeshRenderer>()->SetCastShadows(false);

    // The walls are 1 deep and centred at z = -0.5, so they stand on the ground's face and reach z
    // = -1. Their outer edges meet the ground's: 3.9 + 0.35 = 4.25 across and 5.9 + 0.35 = 6.25
    // up.
    auto wall = Lit({0.45f, 0.64f, 0.60f, 1}, 0.35f, 0.35f);
    AddMesh("WallLeft", MeshFactory::RoundedBox({0.7f, 12.5f, 1.0f}, 0.3f), wall, {-3.9f, 0, -0.5f});
    AddMesh("WallRight", MeshFactory::RoundedBox({0.7f, 12.5f, 1.0f}, 0.3f), wall, {3.9f, 0, -0.5f});
    AddMesh("WallTop", MeshFactory::RoundedBox({8.5f, 0.7f, 1.0f}, 0.3f), wall, {0, 5.9f, -0.5f});
    AddMesh("WallBottom", MeshFactory::RoundedBox({8.5f, 0.7f, 1.0f}, 0.3f), wall, {0, -5.9f, -0.5f});
    AddMesh("Block", MeshFactory::RoundedBox({2.4f, 0.8f, 1.0f}, 0.3f), wall, {1.4f, 1.8f, -0.5f});

    // A red tube bending around the block and a blue one curling at the bottom.
    std::vector<Vector3> red, blue;
    for (int i = 0; i <= 14; ++i) {
        float t = float(i) / 14.0f;
        // The angle runs from about -0.31 to pi as t goes from 0 to 1. The red tube therefore
        // starts near (0.34, -0.99) and ends near (-2.82, 1.1), where its head goes.
        float a = 3.14159f * (1.1f * t - 0.1f);
        red.emplace_back(-1.2f + 1.8f * std::cos(a) * 0.9f, -0.4f + 2.4f * std::sin(a) * 0.8f + t * 1.5f, -0.75f);
        blue.emplace_back(-2.4f + 4.4f * t, -3.8f + 0.7f * std::sin(t * 4.6f), -0.75f);
    }
    // Even spacing keeps every segment the same length.
    red = math::ResampleEvenly(red, 0.42f);
    blue = math::ResampleEvenly(blue, 0.42f);
    auto redMat = Lit({0.95f, 0.22f, 0.28f, 1}, 0.8f, 0.7f);
    auto blueMat = Lit({0.16f, 0.45f, 0.98f, 1}, 0.8f, 0.7f);
    s.tubeSegments = AddTube(red, 0.36f, redMat);
    auto b = AddTube(blue, 0.36f, blueMat);
    // Red segments come first in the list, blue ones after them.
    s.tubeSegments.insert(s.tubeSegments.end(), b.begin(), b.end());

    // Heads with eyes at the tubes' ends.
    auto white = Lit({1, 1, 1, 1}, 0.7f, 0.2f);
    auto black = Lit({0.08f, 0.08f, 0.12f, 1}, 0.9f, 0.1f);
    // Walking over addresses lets the body tell the tubes apart by comparing with &red.
    for (const auto* tube : {&red, &blue}) {
        Vector3 head = tube->back();
        Vector3 dir = math::Normalized(head - (*tube)[tube->size() - 2]);
        // The tubes lie in a plane of constant z, so dir is at right angles to Z and the cross
        // product cannot vanish. For dir = (1, 0, 0), side is (0, -1, 0).
        Vector3 side = math::Normalized(glm::cross(dir, Vector3(0, 0, 1)));
        AddMesh("Head", MeshFactory::Sphere(0.5f), tube == &red ? redMat : blueMat, head);
        for (float k : {-1.0f, 1.0f}) {
            // Negative z is towards the camera, so the eyes face the viewer, one on either side of
            // the tube's direction.
            Vector3 eye = head + side * (0.2f * k) + dir * 0.12f + Vector3(0, 0, -0.4f);
            AddMesh("Eye", MeshFactory::Sphere(0.16f), white, eye)->GetComponent<MeshRenderer>()->SetCastShadows(false);
            AddMesh("Pupil", MeshFactory::Sphere(0.08f), black, eye + dir * 0.05f + Vector3(0, 0, -0.11f))
                ->GetComponent<MeshRenderer>()
                ->SetCastShadows(false);
        }
        if (tube == &red) s.tubeHeadPosition = head;
    }

    s.coin = AddMesh("Coin", MeshFactory::Coin(0.45f, 0.14f), Lit({1.0f, 0.76f, 0.15f, 1}, 0.9f, 0.8f),
                     {1.9f, -1.2f, -0.9f}, math::Euler(-15, 40, 0));
    AddMesh("Exit", MeshFactory::Torus(0.55f, 0.14f), Lit({0.95f, 0.22f, 0.28f, 1}, 0.6f, 0.5f), {2.4f, 4.3f, -0.15f});
    // A confetti burst over the exit, caught a moment after it went off.
    GameObject* fx = GameObject::Create("Confetti");
    fx->transform()->SetPositionAndRotation({2.4f, 4.3f, -1.0f}, math::LookRotation({0, 0.3f, -1}, {0, 1, 0}));
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->SetRandomSeed(7);
    ps->SetLoop(false);
    ps->SetDuration(1);
    // With no steady rate, the burst of 40 at time 0 is the only source of particles.
    ps->SetRateOverTime(0);
    ps->SetBursts({{0, 40}});
    ps->SetSpreadAngle(70);
    ps->SetStartSpeed({2.5f, 4.5f});
    ps->SetStartSize({0.12f, 0.22f});
    ps->SetStartLifetime({1.2f, 1.6f});
    ps->SetStartColor({1, 0.85f, 0.2f, 1}, {1, 0.4f, 0.7f, 1});
    ps->SetGravity({0, -6, 0});
    ps->Stop();
    // Playback starts after the settings above, so the seed and the burst apply from time 0.
    ps->Play();
    // Advances the effect without running an engine frame. 0.35 s is below the shortest lifetime
    // of 1.2 s, so no particle has expired yet.
    ps->Simulate(0.35f);
    s.confetti = ps;
    return s;
}

}  // namespace toyscene
