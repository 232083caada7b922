#pragma once
// How a canvas maps its units to screen pixels. With ScaleWithScreenSize the layout is made
// for a reference resolution (1080x1920 portrait) and scaled to the screen: Expand (the
// default) takes the smaller of the width and height ratios, so the whole reference area
// fits whatever the screen's shape; MatchWidthOrHeight blends the two ratios by
// matchWidthOrHeight (0 width, 1 height) in log space; Shrink takes the larger.
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine::ui {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode() const { return mode_; }
    void SetUiScaleMode(ScaleMode m) { mode_ = m; }
    Vector2 referenceResolution() const { return reference_; }
    void SetReferenceResolution(const Vector2& r) { reference_ = r; }
    ScreenMatchMode screenMatchMode() const { return match_; }
    void SetScreenMatchMode(ScreenMatchMode m) { match_ = m; }
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetMatchWidthOrHeight(float v);
    // Pixels per unit with ConstantPixelSize.
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float f) { scaleFactor_ = f > 0 ? f : scaleFactor_; }

    // Pixels per canvas unit for a screen of `screen` pixels.
    float ScaleFactorFor(const Vector2& screen) const;
    static float ComputeScaleFactor(const Vector2& screen, const Vector2& reference, ScreenMatchMode mode, float match);

    void Reflect(FieldVisitor& v) override;

private:
    ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
    Vector2 reference_{1080, 1920};
    ScreenMatchMode match_ = ScreenMatchMode::Expand;
    float matchWidthOrHeight_ = 0;
    float scaleFactor_ = 1;
};

}  // namespace engine::ui
