#pragma once
// Sizes its rectangle to what it holds: the preferred size of a layout group on the same
// object, else of a text label there. Each axis is fitted or left alone.
#include "engine/scene/Component.h"

namespace engine::ui {

class RectTransform;

enum class FitMode { Unconstrained, PreferredSize };

class ContentSizeFitter : public Component {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Fit(RectTransform& self) const;
    void Reflect(FieldVisitor& v) override;
};

}  // namespace engine::ui
