#pragma once
// Where a perspective camera of a given rotation and field of view has to stand so that a
// box of the world fills its view as far as it can: with a margin around the box, inside
// the band the interface leaves free at the top and bottom of the screen, centred in it.
// Any aspect works the same way (portrait, landscape, a desktop window): the projection
// keeps its shape, only the distance and the sideways/up offsets change.
#include "engine/base/Math.h"

namespace engine {

class CameraFit {
public:
    // The camera's rotation; Tilted() gives the usual lean onto an XY play field.
    Quaternion rotation{1, 0, 0, 0};
    float fieldOfView = 60.0f;  // vertical, degrees
    float margin = 0.0f;        // world units added around the box on every side
    // Shares of the screen height kept free at the top and at the bottom, each 0 to 0.4.
    float clearTop = 0.0f;
    float clearBottom = 0.0f;
    // Every point of the box stays at least this far in front of the camera.
    float nearPlane = 0.3f;

    // The camera position for the box [min, max] on a screen `aspect` (width / height)
    // wide. An inverted box counts as the point between its corners.
    Vector3 Fit(const Vector3& min, const Vector3& max, float aspect) const;

    // A view along +Z leaned by `degrees` so that it looks at the field from its -Y side
    // and sees the sides of what stands on it.
    static Quaternion Tilted(float degrees);
    // The share of a screen `screenHeight` pixels high covered by `referencePixels` of an
    // interface drawn at `uiScale` screen pixels per reference pixel.
    static float BandShare(float referencePixels, float uiScale, int screenHeight);
};

}  // namespace engine
