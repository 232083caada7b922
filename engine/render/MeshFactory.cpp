#include "engine/render/MeshFactory.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {

constexpr float Pi = 3.14159265358979f;

// One point of a profile that is revolved about +Y: distance from the axis, height, the
// outward normal in (radial, height) and the v texture coordinate. Profiles run from the
// bottom to the top with the outside on their right.
struct ProfilePoint {
    float radius;
    float y;
    Vector2 normal;
    float v;
};

MeshPtr Lathe(const char* name, const std::vector<ProfilePoint>& profile, int segments) {
    segments = std::max(segments, 3);
    std::vector<Vector3> pos, nrm;
    std::vector<Vector2> uv;
    const int ring = segments + 1;  // the seam is duplicated so u runs 0..1
    for (const ProfilePoint& p : profile) {
        for (int j = 0; j <= segments; ++j) {
            float a = 2.0f * Pi * float(j) / float(segments);
            float c = std::cos(a), s = std::sin(a);
            pos.emplace_back(p.radius * c, p.y, p.radius * s);
            nrm.push_back(math::Normalized(Vector3(p.normal.x * c, p.normal.y, p.normal.x * s)));
            uv.emplace_back(float(j) / float(segments), p.v);
        }
    }
    std::vector<std::uint32_t> idx;
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        for (int j = 0; j < segments; ++j) {
            auto a = std::uint32_t(i * ring + j), b = a + 1, d = std::uint32_t((i + 1) * ring + j), c = d + 1;
            idx.insert(idx.end(), {a, d, c, a, c, b});
        }
    }
    auto mesh = std::make_shared<Mesh>(name);
    mesh->SetVertices(std::move(pos));
    mesh->SetNormals(std::move(nrm));
    mesh->SetUV(std::move(uv));
    mesh->SetIndices(std::move(idx));
    return mesh;
}

// A quarter or half circle of the profile around (cr, cy), angles in radians.
void Arc(std::vector<ProfilePoint>& out, float cr, float cy, float radius, float from, float to, int steps,
         float v0, float v1) {
    for (int k = 0; k <= steps; ++k) {
        float t = float(k) / float(steps);
        float a = from + (to - from) * t;
        Vector2 n(std::cos(a), std::sin(a));
        out.push_back({cr + radius * n.x, cy + radius * n.y, n, v0 + (v1 - v0) * t});
    }
}

// Turns a mesh built about +Y so that +Y points to -Z (toward the camera).
void FaceCamera(Mesh& mesh) {
    auto turn = [](Vector3 v) { return Vector3(v.x, v.z, -v.y); };
    std::vector<Vector3> p = mesh.vertices(), n = mesh.normals();
    for (Vector3& v : p) v = turn(v);
    for (Vector3& v : n) v = turn(v);
    auto uv = mesh.uv();
    auto idx = mesh.indices();
    mesh.SetVertices(std::move(p));
    mesh.SetNormals(std::move(n));
    mesh.SetUV(std::move(uv));
    mesh.SetIndices(std::move(idx));
}

// Sample positions along one side of a rounded box: the rounded strip is sampled at equal
// angles (r * tan), so the seams of neighbouring faces meet at 45 degrees exactly.
std::vector<float> RoundedSamples(float half, float radius, int segments) {
    float inner = half - radius;
    std::vector<float> s;
    for (int k = segments; k >= 1; --k) s.push_back(-inner - radius * std::tan(Pi / 4 * float(k) / float(segments)));
    s.push_back(-inner);
    s.push_back(inner);
    for (int k = 1; k <= segments; ++k) s.push_back(inner + radius * std::tan(Pi / 4 * float(k) / float(segments)));
    return s;
}

}  // namespace

MeshPtr MeshFactory::RoundedBox(const Vector3& size, float radius, int segments) {
    Vector3 half = glm::max(size * 0.5f, Vector3(1e-4f));
    radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    segments = std::max(segments, 1);
    Vector3 inner = half - Vector3(radius);
    // Face normal and two tangents with cross(u, v) = n.
    struct Face { int n, u, v; float sign; };
    const Face faces[6] = {{0, 1, 2, 1}, {0, 2, 1, -1}, {1, 2, 0, 1}, {1, 0, 2, -1}, {2, 0, 1, 1}, {2, 1, 0, -1}};
    std::vector<Vector3> pos, nrm;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> idx;
    for (const Face& f : faces) {
        std::vector<float> su = RoundedSamples(half[f.u], radius, segments);
        std::vector<float> sv = RoundedSamples(half[f.v], radius, segments);
        auto base = std::uint32_t(pos.size());
        for (float b : sv) {
            for (float a : su) {
                Vector3 p(0);
                p[f.n] = f.sign * half[f.n];
                p[f.u] = a;
                p[f.v] = b;
                Vector3 core = glm::clamp(p, -inner, inner);
                Vector3 d = p - core;
                float len = glm::length(d);
                Vector3 n = len > 1e-6f ? d / len : Vector3(0);
                if (len <= 1e-6f) n[f.n] = f.sign;
                pos.push_back(core + n * radius);
                nrm.push_back(n);
                uv.emplace_back(a / size[f.u] + 0.5f, b / size[f.v] + 0.5f);
            }
        }
        auto w = std::uint32_t(su.size());
        for (std::uint32_t j = 0; j + 1 < sv.size(); ++j)
            for (std::uint32_t i = 0; i + 1 < w; ++i) {
                std::uint32_t a = base + j * w + i, b = a + 1, d = a + w, c = d + 1;
                // u then v winds counter-clockwise about n because cross(u, v) = n.
                idx.insert(idx.end(), {a, b, c, a, c, d});
            }
    }
    auto mesh = std::make_shared<Mesh>("RoundedBox");
    mesh->SetVertices(std::move(pos));
    mesh->SetNormals(std::move(nrm));
    mesh->SetUV(std::move(uv));
    mesh->SetIndices(std::move(idx));
    return mesh;
}

MeshPtr MeshFactory::Sphere(float radius, int longitude, int latitude) {
    latitude = std::max(latitude, 2);
    std::vector<ProfilePoint> profile;
    Arc(profile, 0, 0, radius, -Pi / 2, Pi / 2, latitude, 0, 1);
    return Lathe("Sphere", profile, longitude);
}

MeshPtr MeshFactory::Cylinder(float radius, float height, int segments) {
    float h = height * 0.5f;
    std::vector<ProfilePoint> profile = {
        {0, -h, {0, -1}, 0},      {radius, -h, {0, -1}, 0.25f}, {radius, -h, {1, 0}, 0.25f},
        {radius, h, {1, 0}, 0.75f}, {radius, h, {0, 1}, 0.75f},  {0, h, {0, 1}, 1},
    };
    return Lathe("Cylinder", profile, segments);
}

MeshPtr MeshFactory::Capsule(float radius, float height, int segments) {
    float c = std::max(0.0f, height * 0.5f - radius);
    int caps = std::max(4, segments / 4);
    std::vector<ProfilePoint> profile;
    Arc(profile, 0, -c, radius, -Pi / 2, 0, caps, 0, 0.5f);
    Arc(profile, 0, c, radius, 0, Pi / 2, caps, 0.5f, 1);
    return Lathe("Capsule", profile, segments);
}

MeshPtr MeshFactory::Torus(float majorRadius, float minorRadius, int majorSegments, int minorSegments) {
    std::vector<ProfilePoint> profile;
    Arc(profile, majorRadius, 0, minorRadius, -Pi, Pi, std::max(minorSegments, 3), 0, 1);
    MeshPtr mesh = Lathe("Torus", profile, majorSegments);
    FaceCamera(*mesh);
    return mesh;
}

MeshPtr MeshFactory::Coin(float radius, float thickness, int segments) {
    // A raised, bevelled rim (flat-shaded facets, crisp rings) around a gently domed face
    // (smooth, so the gloss slides over it as the coin spins).
    float h = thickness * 0.5f, face = h * 0.6f, bevel = std::min(h * 0.7f, radius * 0.2f);
    float inner = 0.68f * radius, dome = h * 0.35f;  // stays inside the rim's thickness
    std::vector<ProfilePoint> profile;
    auto domeSide = [&](float sign, bool outward) {
        const int steps = 5;
        for (int k = 0; k <= steps; ++k) {
            int i = outward ? k : steps - k;
            float t = float(i) / float(steps);  // 0 at the centre, 1 at the edge of the face
            float r = inner * t;
            float y = face + dome * (1.0f - t * t);
            // Slope of the dome: dy/dr = -2 dome t / inner.
            Vector2 normal = math::Normalized(Vector2(2.0f * dome * t / inner, 1.0f));
            profile.push_back({r, sign * y, Vector2(normal.x, sign * normal.y), 0.5f + sign * 0.5f * (1 - t)});
        }
    };
    domeSide(-1, true);
    const Vector2 rim[] = {{inner, -face},        {0.8f * radius, -h}, {radius - bevel, -h}, {radius, -h + bevel},
                           {radius, h - bevel},   {radius - bevel, h}, {0.8f * radius, h},   {inner, face}};
    for (std::size_t i = 0; i + 1 < std::size(rim); ++i) {
        Vector2 a = rim[i], b = rim[i + 1], d = b - a;
        Vector2 normal = math::Normalized(Vector2(d.y, -d.x));
        profile.push_back({a.x, a.y, normal, 0.5f});
        profile.push_back({b.x, b.y, normal, 0.5f});
    }
    domeSide(1, false);
    MeshPtr mesh = Lathe("Coin", profile, segments);
    FaceCamera(*mesh);
    return mesh;
}

MeshPtr MeshFactory::Quad(const Vector2& size) {
    Vector2 h = size * 0.5f;
    auto mesh = std::make_shared<Mesh>("Quad");
    mesh->SetVertices({{-h.x, -h.y, 0}, {h.x, -h.y, 0}, {h.x, h.y, 0}, {-h.x, h.y, 0}});
    mesh->SetNormals(std::vector<Vector3>(4, Vector3(0, 0, -1)));
    mesh->SetUV({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    mesh->SetIndices({0, 2, 1, 0, 3, 2});
    return mesh;
}

MeshPtr MeshFactory::TubeSegment(float radius, float length, int radialSegments, int rings, int capRings) {
    rings = std::max(rings, 2);
    capRings = std::max(capRings, 2);
    // Neighbouring segments meet ring to ring, so the caps only round off the ends of a
    // chain; flattened domes keep them from poking through the inside of tight bends.
    const float capScale = 0.5f;
    auto flatten = [capScale](std::vector<ProfilePoint>& pts, std::size_t from, float centre) {
        for (std::size_t i = from; i < pts.size(); ++i) {
            pts[i].y = centre + (pts[i].y - centre) * capScale;
            pts[i].normal = math::Normalized(Vector2(pts[i].normal.x, pts[i].normal.y / capScale));
        }
    };
    std::vector<ProfilePoint> profile;
    Arc(profile, 0, 0, radius, -Pi / 2, 0, capRings, 0, 0);
    flatten(profile, 0, 0);
    for (int k = 1; k < rings; ++k) {
        float t = float(k) / float(rings);
        profile.push_back({radius, length * t, {1, 0}, t});
    }
    std::size_t top = profile.size();
    Arc(profile, 0, length, radius, 0, Pi / 2, capRings, 1, 1);
    flatten(profile, top, length);
    MeshPtr mesh = Lathe("TubeSegment", profile, radialSegments);

    std::vector<BoneWeight> weights;
    weights.reserve(mesh->vertexCount());
    for (const Vector3& p : mesh->vertices()) {
        float t = length > 0 ? std::clamp(p.y / length, 0.0f, 1.0f) : 0.0f;
        BoneWeight w;
        if (t <= 0.5f) {
            w.boneIndex = {0, 1, 0, 0};
            w.weight = {1 - 2 * t, 2 * t, 0, 0};
        } else {
            w.boneIndex = {1, 2, 0, 0};
            w.weight = {2 - 2 * t, 2 * t - 1, 0, 0};
        }
        weights.push_back(w);
    }
    mesh->SetBoneWeights(std::move(weights));
    mesh->SetBindposes({glm::translate(Matrix4x4(1), Vector3(0, 0, 0)),
                        glm::translate(Matrix4x4(1), Vector3(0, -length * 0.5f, 0)),
                        glm::translate(Matrix4x4(1), Vector3(0, -length, 0))});
    return mesh;
}

}  // namespace engine
