/*
 * Breaks a string into lines, aligns them in the rectangle and queues one draw item per line that
 * has text. LayoutLines works in the rectangle's own units with y up; Populate then converts
 * position, font size and outline to screen pixels. Both take their measurements from the font
 * that fontMetrics caches.
 */
#include "engine/ui/Text.h"

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

TUBULA_REGISTER_COMPONENT(Text)

Text::Text() { SetRaycastTarget(false); }

UIFont& Text::fontMetrics() const {
    // The font name can change through Reflect, so the cached metrics are replaced when their path
    // no longer matches.
    if (!metrics_ || metrics_->path() != font_) metrics_ = UIFont::Get(font_);
    return *metrics_;
}

float Text::preferredWidth() const { return fontMetrics().Measure(text_, fontSize_).x; }
float Text::preferredHeight() const { return fontMetrics().Measure(text_, fontSize_).y; }

std::vector<Text::Line> Text::LayoutLines() const {
    std::vector<Line> out;
    auto* rt = rectTransform();
    if (!rt || text_.empty()) return out;
    Rect r = rt->rect();
    UIFont& f = fontMetrics();
    auto lines = f.BreakLines(text_, fontSize_, wrap_ ? r.width : 0);
    Vector2 align = AlignmentFraction(alignment_);
    float block = f.BlockHeight(lines.size(), fontSize_);
    // The free height is shared out by the vertical alignment: height 100, block 40 and fraction
    // 0.5 start the text 30 below the top. A block taller than the rectangle makes this negative,
    // and the text overflows it.
    float top = r.yMax() - (r.height - block) * align.y;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Line line;
        line.width = f.MeasureLine(lines[i], fontSize_);
        line.topLeft = {r.xMin() + (r.width - line.width) * align.x, top - static_cast<float>(i) * f.lineHeight() * fontSize_};
        line.text = std::move(lines[i]);
        out.push_back(std::move(line));
    }
    return out;
}

void Text::Populate(UIDrawList& list, const UIDrawContext& context) const {
    auto* rt = rectTransform();
    if (!rt) return;
    const float scale = rt->transform()->lossyScale().y;
    const float lineBox = (fontMetrics().ascent() - fontMetrics().descent()) * fontSize_;
    for (auto& line : LayoutLines()) {
        // An empty line draws nothing, yet its index has already kept its height in the layout.
        if (line.text.empty()) continue;
        UIDrawItem item = MakeItem({line.topLeft.x, line.topLeft.y - lineBox, line.width, lineBox}, context);
        item.kind = UIDrawKind::Text;
        Vector3 topLeft = rt->transform()->TransformPoint({line.topLeft.x, line.topLeft.y, 0});
        // World y grows upward and the item's y downward: 1000 on a screen 1080 high becomes 80.
        item.textPosition = {topLeft.x, context.screenHeight - topLeft.y};
        item.fontSize = fontSize_ * scale;
        item.font = font_;
        item.alignment = alignment_;
        item.outlineWidth = outlineWidth_ * scale;
        item.outlineColor = outlineColor_;
        // The outline has its own colour, so the inherited alpha is applied to it here.
        item.outlineColor.a *= context.alpha;
        item.text = std::move(line.text);
        list.Add(std::move(item));
    }
}

void Text::Reflect(FieldVisitor& v) {
    Graphic::Reflect(v);
    v.Field("text", text_);
    v.Field("font", font_);
    v.Field("fontSize", fontSize_);
    v.Field("alignment", alignment_);
    v.Field("wrap", wrap_);
    v.Field("outlineWidth", outlineWidth_);
    v.Field("outlineColor", outlineColor_);
}

}  // namespace engine::ui
