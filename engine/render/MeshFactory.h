#pragma once
// Procedural meshes for a rounded, toy-like world. Conventions: the cylinder, capsule, sphere
// and tube segment stand along +Y; the coin and the torus face the camera (their axis is Z);
// the quad lies in XY with its front toward -Z. Triangles wind counter-clockwise about their
// outward normal (right-handed cross product); the renderer picks the front face per camera.
#include "engine/render/Mesh.h"

namespace engine {

class MeshFactory {
public:
    // A box of the given full size whose edges and corners are rounded by radius (clamped to
    // half the smallest side); segments is the number of steps across each rounded edge.
    static MeshPtr RoundedBox(const Vector3& size, float radius, int segments = 4);
    static MeshPtr Sphere(float radius = 0.5f, int longitude = 24, int latitude = 16);
    static MeshPtr Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
    // height is the full length including both hemispheres.
    static MeshPtr Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24);
    static MeshPtr Torus(float majorRadius = 0.5f, float minorRadius = 0.15f, int majorSegments = 32,
                         int minorSegments = 12);
    // A disc with a raised bevelled rim and domed faces toward -Z and +Z.
    static MeshPtr Coin(float radius = 0.5f, float thickness = 0.12f, int segments = 32);
    static MeshPtr Quad(const Vector2& size = {1, 1});

    // A round tube from y = 0 (tail bone) through y = length/2 (middle bone) to y = length
    // (head bone), closed by flattened domes that round off the ends of a chain. Vertices
    // blend linearly between neighbouring bones along the axis, so the segment bends and
    // stretches smoothly when its three bones move, rotate or scale. Bone order: 0 tail,
    // 1 middle, 2 head; the bind poses match bones at those heights with no rotation.
    static MeshPtr TubeSegment(float radius = 0.3f, float length = 0.375f, int radialSegments = 20, int rings = 6,
                               int capRings = 4);
};

}  // namespace engine
