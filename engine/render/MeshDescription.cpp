/*
 * Turns a described shape into a mesh. Reflect reads the parameters of the chosen shape, Key
 * writes them out as text, Build passes them to the matching MeshFactory function, and SharedMesh
 * uses the key to hand equal descriptions the same instance. Key and Build put every parameter
 * through the same Count and Len limits, so a parameter added to one has to be added to the other,
 * or different shapes would share a cache entry.
 */
#include "engine/render/MeshDescription.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

#include "engine/render/MeshFactory.h"
#include "engine/render/ReflectChoice.h"

namespace engine {

// The argument only selects this overload and its value is ignored. The table is static because
// the returned span points into it.
std::span<const EnumName> EnumNames(MeshShape) {
    static const EnumName names[] = {
        {int(MeshShape::RoundedBox), "roundedBox"}, {int(MeshShape::Sphere), "sphere"},
        {int(MeshShape::Cylinder), "cylinder"},     {int(MeshShape::Capsule), "capsule"},
        {int(MeshShape::Torus), "torus"},           {int(MeshShape::Coin), "coin"},
        {int(MeshShape::Quad), "quad"},             {int(MeshShape::TubeSegment), "tubeSegment"},
    };
    return names;
}

namespace {

// A value without a name falls back to roundedBox, in step with the default branches of Key and
// Build.
const char* ShapeName(MeshShape shape) {
    for (const auto& n : EnumNames(shape))
        if (n.value == int(shape)) return n.name;
    return "roundedBox";
}

// Content decides these numbers; keep a typo from asking for a million triangles.
int Count(int n) { return std::clamp(n, 1, 256); }
// Negative lengths become 0, so -0.5 and 0 give the same key and the same mesh.
float Len(float x) { return std::max(x, 0.0f); }
Vector3 Len(const Vector3& v) { return glm::max(v, Vector3(0)); }
Vector2 Len(const Vector2& v) { return glm::max(v, Vector2(0)); }

// Builds the key by appending name=value pairs to the shape name; the default sphere gives "sphere
// radius=0.5 longitude=24 latitude=16".
class KeyWriter {
public:
    explicit KeyWriter(MeshShape shape) : text_(ShapeName(shape)) {}
    KeyWriter& operator()(const char* name, float x) { return Add(name, &x, 1); }
    KeyWriter& operator()(const char* name, int n) {
        text_ += ' ';
        text_ += name;
        text_ += '=' + std::to_string(n);
        return *this;
    }
    KeyWriter& operator()(const char* name, const Vector2& v) { return Add(name, &v[0], 2); }
    KeyWriter& operator()(const char* name, const Vector3& v) { return Add(name, &v[0], 3); }
    // Moves the text out, so it can only be called on a writer that is finished with, hence the
    // std::move in Key.
    std::string str() && { return std::move(text_); }

private:
    KeyWriter& Add(const char* name, const float* x, int count) {
        text_ += ' ';
        text_ += name;
        for (int i = 0; i < count; ++i) {
            char buf[32];
            // Nine significant digits are enough to tell any two different floats apart, so nearby
            // sizes never merge into one key; 0.15f is written as 0.150000006.
            std::snprintf(buf, sizeof buf, "%c%.9g", i == 0 ? '=' : ',', double(x[i]));
            text_ += buf;
        }
        return *this;
    }
    std::string text_;
};

}  // namespace

// Shapes that only break keep the member initialisers. The others override fields they share with
// the rounded box, whose corner radius of 0.15 and 4 segments would not suit a cylinder.
MeshDescription MeshDescription::Defaults(MeshShape shape) {
    MeshDescription d;
    d.shape = shape;
    switch (shape) {
        case MeshShape::RoundedBox: break;
        case MeshShape::Sphere: d.radius = 0.5f; break;
        case MeshShape::Cylinder: d.radius = 0.5f, d.height = 1, d.segments = 24; break;
        case MeshShape::Capsule: d.radius = 0.5f, d.height = 2, d.segments = 24; break;
        case MeshShape::Torus: break;
        case MeshShape::Coin: d.radius = 0.5f, d.segments = 32; break;
        case MeshShape::Quad: break;
        case MeshShape::TubeSegment: d.radius = 0.3f; break;
    }
    return d;
}

void MeshDescription::Reflect(FieldVisitor& v) {
    const MeshShape before = shape;
    // Must come first, since the shape decides which fields are visited below.
    ReflectChoice(v, "shape", shape);
    if (shape != before) {
        // Assigning the defaults would also clear the read flag and lose a read not yet consumed,
        // so it is carried across. When the shape stays the same, nothing is reset and omitted
        // parameters keep their current values.
        const bool read = read_;
        *this = Defaults(shape);
        read_ = read;
    }
    switch (shape) {
        case MeshShape::RoundedBox:
            v.Field("size", size);
            v.Field("radius", radius);
            v.Field("segments", segments);
            break;
        case MeshShape::Sphere:
            v.Field("radius", radius);
            v.Field("longitude", longitude);
            v.Field("latitude", latitude);
            break;
        case MeshShape::Cylinder:
        case MeshShape::Capsule:
            v.Field("radius", radius);
            v.Field("height", height);
            v.Field("segments", segments);
            break;
        case MeshShape::Torus:
            v.Field("majorRadius", majorRadius);
            v.Field("minorRadius", minorRadius);
            v.Field("majorSegments", majorSegments);
            v.Field("minorSegments", minorSegments);
            break;
        case MeshShape::Coin:
            v.Field("radius", radius);
            v.Field("thickness", thickness);
            v.Field("segments", segments);
            break;
        case MeshShape::Quad:
            v.Field("size", quadSize);
            break;
        case MeshShape::TubeSegment:
            v.Field("radius", radius);
            v.Field("length", length);
            v.Field("radialSegments", radialSegments);
            v.Field("rings", rings);
            v.Field("capRings", capRings);
            break;
    }
}

// Parameters the shape does not use are left out, so a leftover height cannot split two equal
// spheres. Limits apply before writing: 1000 segments and 256 segments both give "segments=256".
std::string MeshDescription::Key() const {
    KeyWriter k(shape);
    switch (shape) {
        case MeshShape::Sphere: k("radius", Len(radius))("longitude", Count(longitude))("latitude", Count(latitude)); break;
        case MeshShape::Cylinder:
        case MeshShape::Capsule: k("radius", Len(radius))("height", Len(height))("segments", Count(segments)); break;
        case MeshShape::Torus:
            k("majorRadius", Len(majorRadius))("minorRadius", Len(minorRadius))("majorSegments", Count(majorSegments))(
                "minorSegments", Count(minorSegments));
            break;
        case MeshShape::Coin: k("radius", Len(radius))("thickness", Len(thickness))("segments", Count(segments)); break;
        case MeshShape::Quad: k("size", Len(quadSize)); break;
        case MeshShape::TubeSegment:
            k("radius", Len(radius))("length", Len(length))("radialSegments", Count(radialSegments))("rings", Count(rings))(
                "capRings", Count(capRings));
            break;
        default: k("size", Len(size))("radius", Len(radius))("segments", Count(segments)); break;
    }
    return std::move(k).str();
}

// Makes a new mesh on every call; SharedMesh is the one that reuses them.
MeshPtr MeshDescription::Build() const {
    MeshPtr mesh;
    switch (shape) {
        case MeshShape::Sphere: mesh = MeshFactory::Sphere(Len(radius), Count(longitude), Count(latitude)); break;
        case MeshShape::Cylinder: mesh = MeshFactory::Cylinder(Len(radius), Len(height), Count(segments)); break;
        case MeshShape::Capsule: mesh = MeshFactory::Capsule(Len(radius), Len(height), Count(segments)); break;
        case MeshShape::Torus:
            mesh = MeshFactory::Torus(Len(majorRadius), Len(minorRadius), Count(majorSegments), Count(minorSegments));
            break;
        case MeshShape::Coin: mesh = MeshFactory::Coin(Len(radius), Len(thickness), Count(segments)); break;
        case MeshShape::Quad: mesh = MeshFactory::Quad(Len(quadSize)); break;
        case MeshShape::TubeSegment:
            mesh = MeshFactory::TubeSegment(Len(radius), Len(length), Count(radialSegments), Count(rings), Count(capRings));
            break;
        default: mesh = MeshFactory::RoundedBox(Len(size), Len(radius), Count(segments)); break;
    }
    // Replaces the factory's generic name, so the mesh name shows its exact parameters.
    mesh->SetName(Key());
    return mesh;
}

// The result is shared with every other holder of the same key, so an edit to it shows up
// everywhere; MeshFilter::mesh() gives a private copy instead.
MeshPtr MeshDescription::SharedMesh() const {
    // Weak entries: a mesh lives as long as something draws it; expired ones are pruned as
    // new shapes come in, so the map stays as small as the set of shapes in use.
    static std::map<std::string, std::weak_ptr<Mesh>> cache;
    std::string key = Key();
    // An entry can outlive its mesh; lock() then yields null and the mesh is rebuilt below.
    if (auto it = cache.find(key); it != cache.end())
        if (auto mesh = it->second.lock()) return mesh;
    std::erase_if(cache, [](const auto& entry) { return entry.second.expired(); });
    MeshPtr mesh = Build();
    // Stored only once Build has returned, so an exception there leaves no entry behind.
    cache[std::move(key)] = mesh;
    return mesh;
}

}  // namespace engine
