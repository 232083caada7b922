/*
 * Turns an image's settings into at most one draw item. For horizontal and vertical fills Populate
 * cuts the rectangle and the sprite's uv range by the same fraction; a radial fill keeps the full
 * rectangle and hands amount, origin and direction on in the item. MakeItem from the base class
 * supplies colour, clip and camera. Populate relies on the fill amount lying in [0, 1], which
 * SetFillAmount and Reflect both enforce.
 */
#include "engine/ui/Image.h"

#include <span>

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/anim/AnimatedPropertyRegistry.h"

namespace engine::ui {

namespace {
// Animator clips' "fillAmount" sets the object's image.
bool ApplyFillAmount(GameObject& go, const Vector4& v) {
    auto* img = go.GetComponent<Image>();
    // The amount travels in x of the Vector4. Going through the setter clamps clip values that
    // overshoot 0 or 1.
    if (img) img->SetFillAmount(v.x);
    return img != nullptr;
}
bool ReadFillAmount(GameObject& go, Vector4& v) {
    auto* img = go.GetComponent<Image>();
    if (img) v = Vector4(img->fillAmount(), 0, 0, 0);
    return img != nullptr;
}
const anim::AnimatedPropertyRegistry::Entry fillProperty(anim::AnimatedProperty::FillAmount, &ApplyFillAmount,
                                                         &ReadFillAmount);
}  // namespace

TUBULA_REGISTER_COMPONENT(Image)

std::span<const EnumName> EnumNames(ImageType) {
    // The numbers follow the order of the enumerators, so the table has to change along with the
    // enum.
    static const EnumName names[] = {{0, "Simple"}, {1, "Filled"}};
    return names;
}
std::span<const EnumName> EnumNames(FillMethod) {
    static const EnumName names[] = {{0, "Horizontal"}, {1, "Vertical"}, {2, "Radial360"}};
    return names;
}

void Image::SetFillAmount(float a) { fillAmount_ = math::Clamp01(a); }

void Image::Populate(UIDrawList& list, const UIDrawContext& context) const {
    auto* rt = rectTransform();
    if (!rt) return;
    Rect local = rt->rect();
    if (local.width <= 0 || local.height <= 0) return;
    // x and y are the start of the uv range, z and w its size.
    Vector4 uv(0, 0, 1, 1);
    bool radial = false;
    if (type_ == ImageType::Filled) {
        if (fillAmount_ <= 0) return;
        if (fillMethod_ == FillMethod::Horizontal) {
            float w = local.width * fillAmount_;
            if (fillOrigin_ == 1) {
                // The start moves while local.width is still the full width. A width of 200 filled
                // to 0.25 from the right gives w = 50, a shift of 150, and a uv start of 0.75 with
                // size 0.25, so the sprite is cropped and not squeezed.
                local.x += local.width - w;
                uv.x = 1 - fillAmount_;
            }
            local.width = w;
            uv.z = fillAmount_;
        } else if (fillMethod_ == FillMethod::Vertical) {
            float h = local.height * fillAmount_;
            if (fillOrigin_ == 1) {
                // The same cut from the top: y grows upwards, so the start rises by the hidden
                // part.
                local.y += local.height - h;
                uv.y = 1 - fillAmount_;
            }
            local.height = h;
            uv.w = fillAmount_;
        } else {
            // A full sweep hides nothing and is drawn as a plain rectangle.
            radial = fillAmount_ < 1;
        }
    }
    UIDrawItem item = MakeItem(local, context);
    item.sprite = sprite_;
    item.uvRect = uv;
    item.radialFill = radial;
    // Horizontal and vertical fills are already cut into the rectangle, so their item counts as
    // full.
    item.fillAmount = radial ? fillAmount_ : 1;
    item.fillOrigin = fillOrigin_;
    item.fillClockwise = fillClockwise_;
    // Brings the radius from canvas units to the scale the image is shown at, using the vertical
    // scale alone.
    item.cornerRadius = cornerRadius_ * rt->transform()->lossyScale().y;
    list.Add(std::move(item));
}

void Image::Reflect(FieldVisitor& v) {
    Graphic::Reflect(v);
    v.Field("sprite", sprite_);
    v.Field("imageType", type_);  // "type" names the component itself in content files
    v.Field("fillMethod", fillMethod_);
    v.Field("fillOrigin", fillOrigin_);
    v.Field("fillAmount", fillAmount_);
    v.Field("fillClockwise", fillClockwise_);
    v.Field("cornerRadius", cornerRadius_);
    // The visitor is handed the field itself and can bypass SetFillAmount, so the range is
    // restored here.
    fillAmount_ = math::Clamp01(fillAmount_);
}

}  // namespace engine::ui
