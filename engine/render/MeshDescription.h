#pragma once
// A procedural mesh as content describes it:
//     "mesh": {"shape": "roundedBox", "size": [1, 1, 1], "radius": 0.15}
// Each shape takes the parameters of its MeshFactory function and nothing else, so a
// parameter the shape does not have is an unknown-field error; parameters left out keep the
// shape's defaults. Equal descriptions share one Mesh instance (SharedMesh).
#include <span>
#include <string>
#include <utility>

#include "engine/base/Math.h"
#include "engine/base/FieldVisitor.h"
#include "engine/render/Mesh.h"

namespace engine {

enum class MeshShape { RoundedBox, Sphere, Cylinder, Capsule, Torus, Coin, Quad, TubeSegment };
std::span<const EnumName> EnumNames(MeshShape);

struct MeshDescription {
    MeshShape shape = MeshShape::RoundedBox;
    Vector3 size{1, 1, 1};     // roundedBox: full size
    Vector2 quadSize{1, 1};    // quad: "size"
    float radius = 0.15f;      // roundedBox (corners), sphere, cylinder, capsule, coin, tubeSegment
    float height = 1;          // cylinder, capsule (full, with the domes)
    float thickness = 0.12f;   // coin
    float length = 0.375f;     // tubeSegment
    float majorRadius = 0.5f;  // torus
    float minorRadius = 0.15f;
    int segments = 4;  // roundedBox (per rounded edge), cylinder, capsule, coin
    int longitude = 24, latitude = 16;             // sphere
    int majorSegments = 32, minorSegments = 12;    // torus
    int radialSegments = 20, rings = 6, capRings = 4;  // tubeSegment

    // The description with every parameter at the shape's default.
    static MeshDescription Defaults(MeshShape shape);

    // Reading "shape" first resets the parameters to the new shape's defaults, then reads
    // the ones that shape has.
    void Reflect(FieldVisitor& v);
    void OnAfterDeserialize() { read_ = true; }
    // True once after content was read into this description.
    bool ConsumeRead() { return std::exchange(read_, false); }

    // The shape and its own parameters, counts limited to 1..256 and lengths to >= 0:
    // equal keys mean equal meshes.
    std::string Key() const;
    MeshPtr Build() const;
    // One Mesh per key, shared while anyone holds it.
    MeshPtr SharedMesh() const;

private:
    bool read_ = false;
};

}  // namespace engine
