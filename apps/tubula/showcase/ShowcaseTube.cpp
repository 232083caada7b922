/*
 * Draws a swaying tube with a head by posing bones along a path. Awake resamples the path into
 * evenly spaced points, makes one three-bone skinned segment between each pair of neighbours and
 * adds the head; Update then calls Pose, which shifts the points sideways by a wave and places
 * bones and head on them. A path that yields fewer than three points leaves rest_ empty, and Pose
 * then does nothing. Path, radius, segment length and colour are read in Awake alone, whereas sway
 * and swaySpeed take effect each frame.
 */
#include "apps/tubula/showcase/ShowcaseTube.h"

#include "engine/base/Polyline.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/FieldVisitor.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace tubula {

using namespace engine;

namespace {

MaterialPtr Lit(const Color& c, float gloss, float rim) {
    auto m = std::make_shared<Material>("Lit", c);
    m->SetFloat("_Glossiness", gloss);
    m->SetFloat("_Rim", rim);
    return m;
}

// Bones face the camera side of the ground (-Z) with their up along the tube.
Quaternion Along(const Vector3& dir) { return math::LookRotation(Vector3(0, 0, 1), dir); }

GameObject* AddPart(const char* name, Transform* parent, const MeshPtr& mesh, const MaterialPtr& material,
                    const Vector3& localPosition) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(localPosition);
    go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(material);
    r->SetCastShadows(false);
    return go;
}

}  // namespace

void ShowcaseTube::Reflect(FieldVisitor& v) {
    v.Field("path", path);
    v.Field("radius", radius);
    v.Field("segmentLength", segmentLength);
    v.Field("color", color);
    v.Field("sway", sway);
    v.Field("swaySpeed", swaySpeed);
}

void ShowcaseTube::Awake() {
    rest_ = math::ResampleEvenly(path, segmentLength);
    if (rest_.size() < 3) {
        LogError(gameObject()->name(), ": a tube needs a path of at least ", 2 * segmentLength, " units");
        rest_.clear();
        return;
    }
    auto material = Lit(color, 0.8f, 0.7f);
    MeshPtr mesh = MeshFactory::TubeSegment(radius, segmentLength);
    // One segment per gap: 5 points make 4 segments, all with the same mesh and material.
    for (std::size_t i = 0; i + 1 < rest_.size(); ++i) {
        GameObject* seg = GameObject::Create("Segment", transform());
        std::vector<Transform*> bones;
        // The order must match at[] and dir[] in Pose, which address the bones by index.
        for (const char* name : {"Enter", "Middle", "Exit"}) bones.push_back(GameObject::Create(name, seg->transform())->transform());
        auto* r = seg->AddComponent<SkinnedMeshRenderer>();
        r->SetSharedMesh(mesh);
        r->SetBones(bones);
        r->SetSharedMaterial(material);
        bones_.push_back(bones);
    }
    // The head: a ball a little wider than the body, with two eyes looking ahead.
    GameObject* head = GameObject::Create("Head", transform());
    head_ = head->transform();
    head->AddComponent<MeshFilter>()->SetSharedMesh(MeshFactory::Sphere(radius * 1.25f));
    head->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    auto white = Lit({1, 1, 1, 1}, 0.7f, 0.2f);
    auto black = Lit({0.08f, 0.08f, 0.12f, 1}, 0.9f, 0.1f);
    for (float side : {-1.0f, 1.0f}) {
        Vector3 eye(side * radius * 0.5f, radius * 0.3f, -radius);
        AddPart("Eye", head_, MeshFactory::Sphere(radius * 0.4f), white, eye);
        // For radius 1 the eye's centre is at z = -1 and the pupil's at z = -1.28, so the smaller
        // ball shows through the front of the larger one. The pupil also shifts along +Y, the way
        // the head points.
        AddPart("Pupil", head_, MeshFactory::Sphere(radius * 0.2f), black, eye + Vector3(0, radius * 0.12f, -radius * 0.28f));
    }
    Pose(0);
}

void ShowcaseTube::Update() { Pose(Time::time()); }

void ShowcaseTube::Pose(float time) {
    if (rest_.empty()) return;
    // A travelling wave across the path, stronger toward the head.
    std::vector<Vector3> p(rest_.size());
    for (std::size_t i = 0; i < rest_.size(); ++i) {
        Vector3 ahead = rest_[std::min(i + 1, rest_.size() - 1)] - rest_[i ? i - 1 : 0];
        Vector3 side = math::Normalized(glm::cross(ahead, Vector3(0, 0, 1)));
        // k runs from 0 at the first point, which stays put, to 1 at the head. Each point lags the
        // one before by 0.45 radians, so with a positive swaySpeed the wave moves toward the head.
        float k = float(i) / float(rest_.size() - 1);
        p[i] = rest_[i] + side * (sway * k * std::sin(time * swaySpeed - float(i) * 0.45f));
    }
    // One step past either end continues the nearest gap in a straight line: points 0 and 1 at x =
    // 0 and x = 1 give x = -1 for index -1.
    auto point = [&](std::ptrdiff_t i) {
        std::ptrdiff_t n = static_cast<std::ptrdiff_t>(p.size());
        if (i < 0) return p[0] * 2.0f - p[1];
        if (i >= n) return p[n - 1] * 2.0f - p[n - 2];
        return p[static_cast<std::size_t>(i)];
    };
    for (std::size_t s = 0; s < bones_.size(); ++s) {
        auto i = static_cast<std::ptrdiff_t>(s);
        Vector3 a = point(i), b = point(i + 1);
        Vector3 at[3] = {a, (a + b) * 0.5f, b};
        // The exit direction of one segment and the enter direction of the next both span point(s)
        // to point(s + 2), so neighbours meet without a kink.
        Vector3 dir[3] = {math::Normalized(b - point(i - 1)), math::Normalized(b - a), math::Normalized(point(i + 2) - a)};
        for (int k = 0; k < 3; ++k) {
            bones_[s][static_cast<std::size_t>(k)]->SetPositionAndRotation(transform()->TransformPoint(at[k]),
                                                                        transform()->rotation() * Along(dir[k]));
        }
    }
    Vector3 tip = p.back(), dir = math::Normalized(p.back() - p[p.size() - 2]);
    head_->SetPositionAndRotation(transform()->TransformPoint(tip), transform()->rotation() * Along(dir));
}

}  // namespace tubula

using tubula::ShowcaseTube;
TUBULA_REGISTER_COMPONENT(ShowcaseTube)
