#pragma once
// A procedural mesh with a lit material, described by content: "RoundedBox", "Sphere",
// "Cylinder", "Capsule", "Torus", "Coin" or "Quad" with a size and a colour. Equal shapes
// and equal colours share one mesh and one material, so they batch into one draw.
#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace tubula {

class ShowcaseShape : public engine::Component {
public:
    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;

    // Known shape names; anything else draws a small sphere and says so.
    static bool IsKnownShape(const std::string& shape);

private:
    std::string shape = "RoundedBox";
    engine::Vector3 size{1, 1, 1};  // full size; spheres, coins and tori read x as diameter
    float radius = 0.2f;            // rounded edges; the tube radius of a torus
    engine::Color color{1, 1, 1, 1};
    std::string shader = "Lit";
    float glossiness = 0.6f;
    float rim = 0.5f;
    bool castShadows = true;
    bool collider = false;  // a box collider of the shape's size, for presses
};

}  // namespace tubula
