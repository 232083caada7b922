/*
 * Computes how many pixels one canvas unit covers, either as a fixed factor or from the ratio of
 * the screen to a reference resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>
#include <span>

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine::ui {

TUBULA_REGISTER_COMPONENT(CanvasScaler)

std::span<const EnumName> EnumNames(ScaleMode) {
    static const EnumName names[] = {{0, "ConstantPixelSize"}, {1, "ScaleWithScreenSize"}};
    return names;
}
std::span<const EnumName> EnumNames(ScreenMatchMode) {
    static const EnumName names[] = {{0, "MatchWidthOrHeight"}, {1, "Expand"}, {2, "Shrink"}};
    return names;
}

void CanvasScaler::SetMatchWidthOrHeight(float v) { matchWidthOrHeight_ = math::Clamp01(v); }

float CanvasScaler::ComputeScaleFactor(const Vector2& screen, const Vector2& reference, ScreenMatchMode mode,
                                       float match) {
    // Zero or negative sizes would break the divisions and logarithms below, so they yield a
    // neutral factor of 1.
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    float wx = screen.x / reference.x;
    float wy = screen.y / reference.y;
    switch (mode) {
        // A 1080x2400 screen against 1080x1920 has ratios 1 and 1.25: Expand gives 1, Shrink 1.25.
        case ScreenMatchMode::Expand: return std::min(wx, wy);
        case ScreenMatchMode::Shrink: return std::max(wx, wy);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    float m = math::Clamp01(match);
    // Blending logarithms treats doubling and halving as opposites: ratios 2 and 0.5 at match 0.5
    // give 2^0 = 1, where a plain average would give 1.25.
    return std::pow(2.0f, std::log2(wx) * (1 - m) + std::log2(wy) * m);
}

float CanvasScaler::ScaleFactorFor(const Vector2& screen) const {
    if (mode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
    return ComputeScaleFactor(screen, reference_, match_, matchWidthOrHeight_);
}

void CanvasScaler::Reflect(FieldVisitor& v) {
    v.Field("uiScaleMode", mode_);
    v.Field("referenceResolution", reference_);
    v.Field("screenMatchMode", match_);
    v.Field("matchWidthOrHeight", matchWidthOrHeight_);
    // Visited directly, without SetScaleFactor's positive check; Canvas::UpdateLayout replaces a
    // factor of 0 or less with 1.
    v.Field("scaleFactor", scaleFactor_);
}

}  // namespace engine::ui
