#pragma once
// The interface as a flat list of things to draw, back to front, in screen pixels with the
// origin at the top left and y down (the renderer's 2D convention). The interface layer
// fills it without touching the GPU; the renderer draws each item as it comes:
//   Quad: a rectangle of `color`, textured with `sprite` (empty: flat) over `uvRect`, with
//         rounded corners of `cornerRadius` pixels. Horizontal and vertical fills are
//         already cut into rect and uvRect; a radial fill keeps the full rect and says
//         fillAmount / fillOrigin / fillClockwise. With `picture` set the quad shows that
//         camera's live picture instead of a sprite (drawn at the rect's pixel size).
//   Text: one line of text at textPosition (top left of the line) of fontSize pixels in
//         `font`, with an outline when outlineWidth > 0. Alignment is already applied.
// `rotation` turns the item about its rect's centre (degrees, counter-clockwise as seen);
// `clip` limits drawing when `clipped`; `camera` is the camera whose picture the item
// belongs to (null: an overlay, drawn over everything).
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextAnchor.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class Graphic;
class RectTransform;

enum class UIDrawKind { Quad, Text };

struct UIDrawItem {
    UIDrawKind kind = UIDrawKind::Quad;
    Rect rect;
    float rotation = 0;
    Color color{1, 1, 1, 1};  // includes the opacity of the canvas groups above
    std::string sprite;
    Vector4 uvRect{0, 0, 1, 1};  // x, y, width, height in texture coordinates, y up
    float cornerRadius = 0;
    bool radialFill = false;
    float fillAmount = 1;
    int fillOrigin = 0;  // radial: 0 bottom, 1 right, 2 top, 3 left
    bool fillClockwise = true;
    const Camera* picture = nullptr;

    std::string text;
    Vector2 textPosition{0, 0};
    float fontSize = 0;
    std::string font;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float outlineWidth = 0;
    Color outlineColor{0, 0, 0, 1};

    bool clipped = false;
    Rect clip;
    const Camera* camera = nullptr;
    const Graphic* source = nullptr;
};

// What a graphic needs to know to add its items.
struct UIDrawContext {
    float alpha = 1;  // combined canvas-group opacity
    bool clipped = false;
    Rect clip;  // pixels, top-down
    const Camera* camera = nullptr;
    float screenHeight = 0;
};

class UIDrawList {
public:
    // Lays out every canvas of the current engine and collects what they show.
    void Build();
    void Clear() { items_.clear(); }
    void Add(UIDrawItem item) { items_.push_back(std::move(item)); }
    const std::vector<UIDrawItem>& items() const { return items_; }
    std::size_t size() const { return items_.size(); }

    // Fills item.rect and item.rotation from a rectangle in rt's own space.
    static void PlaceItem(const RectTransform& rt, const Rect& localRect, float screenHeight, UIDrawItem& item);
    // A bottom-up screen rectangle in top-down pixels.
    static Rect ToTopDown(const Rect& bottomUp, float screenHeight) {
        return {bottomUp.x, screenHeight - bottomUp.y - bottomUp.height, bottomUp.width, bottomUp.height};
    }

private:
    std::vector<UIDrawItem> items_;
};

}  // namespace engine::ui
