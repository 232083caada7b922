#pragma once
// A text label: UTF-8 text in a font (a TrueType file; the bold DejaVu by default) of
// fontSize canvas units, coloured, aligned inside its rectangle, optionally wrapped at its
// width, optionally outlined. Labels do not take touches unless raycastTarget is set.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UIFont.h"

namespace engine::ui {

class Text : public Graphic {
public:
    Text();

    const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }
    const std::string& font() const { return font_; }
    float fontSize() const { return fontSize_; }
    void SetFontSize(float s) { fontSize_ = s > 0 ? s : fontSize_; }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }
    bool wrap() const { return wrap_; }
    void SetWrap(bool w) { wrap_ = w; }
    float outlineWidth() const { return outlineWidth_; }
    void SetOutline(float width, const Color& color) {
        outlineWidth_ = width;
        outlineColor_ = color;
    }

    struct Line {
        std::string text;
        Vector2 topLeft;  // in the rectangle's own space (y up)
        float width = 0;
    };
    // The lines as laid out in the current rectangle.
    std::vector<Line> LayoutLines() const;
    // Unwrapped size of the text.
    float preferredWidth() const;
    float preferredHeight() const;
    UIFont& fontMetrics() const;

    void Populate(UIDrawList& list, const UIDrawContext& context) const override;
    void Reflect(FieldVisitor& v) override;

private:
    std::string text_;
    std::string font_ = UIFont::DefaultPath;
    float fontSize_ = 48;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrap_ = true;
    float outlineWidth_ = 0;
    Color outlineColor_{0, 0, 0, 1};
    mutable std::shared_ptr<UIFont> metrics_;
};

}  // namespace engine::ui
