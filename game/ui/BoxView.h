#pragma once
// The box picture on the victory window: the part still locked is drawn over it by a
// filled shadow image.
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace engine::ui {
class Image;
}

class BoxView : public engine::Component {
public:
    // `ratio` of the box is unlocked: the shadow covers the rest.
    void Fill(float ratio);

    engine::ui::Image* ShadowFillImage() const { return _shadowFillImage.Get(); }

    void Reflect(engine::FieldVisitor& v) override;

private:
    engine::Ref<engine::ui::Image> _mainImage;
    engine::Ref<engine::ui::Image> _shadowFillImage;
};
