#pragma once
// A keyframed clip as content describes it: curves that move one property of an object
// below the animator (by path, "" for the animator's own object) and named events at set
// times. Values between keys are interpolated along the curve's ease; "active" steps.
//
// Properties: "position", "scale", "rotation" (local; Euler degrees), "anchoredPosition",
// "sizeDelta" (RectTransform), "alpha" (CanvasGroup), "color" (Graphic), "fillAmount"
// (Image), "active" (the object's active flag: 1 or 0).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/base/Math.h"

namespace engine {
class FieldVisitor;
}

namespace engine::anim {

enum class AnimatedProperty { Position, Scale, Rotation, AnchoredPosition, SizeDelta, Alpha, Color, FillAmount, Active };

std::optional<AnimatedProperty> AnimatedPropertyFromName(std::string_view name);
int ComponentCount(AnimatedProperty p);
const char* AnimatedPropertyNames();  // for messages: "position, scale, ..."

struct Keyframe {
    float time = 0;
    std::vector<float> value;
    void Reflect(FieldVisitor& v);
};

struct AnimationCurve {
    std::string path;
    std::string property;
    std::string ease = "Linear";
    std::vector<Keyframe> keys;
    // Filled by the controller's checks.
    AnimatedProperty target = AnimatedProperty::Position;
    Ease easing = Ease::Linear;

    Vector4 Evaluate(float time) const;
    void Reflect(FieldVisitor& v);
};

struct AnimationEvent {
    float time = 0;
    std::string function;
    void Reflect(FieldVisitor& v);
};

struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;

    // Clip time for a time in the state (wrapped when looping, held at the end otherwise).
    float ClipTime(float stateTime) const;
    void Reflect(FieldVisitor& v);
};

}  // namespace engine::anim
