#pragma once
// Draws the interface's flat draw list through Canvas2D, over the 3D picture: rounded
// panels and images (sprites by content path, horizontal/vertical fills already cut by the
// interface, radial fills swept here), and outlined text. Items keep their list order,
// rotation about their rectangle's centre and clip rectangle. Sprites and fonts load once
// and stay while the painter lives; one that cannot load is logged once and drawn as the
// missing-texture checker (sprites) or skipped (text).
//
// Items showing a camera's picture take it from `pictures` (none given, or none drawn for
// that camera: the item is skipped).
//
//     UiPainter painter(renderer.canvas());
//     list.Build();  painter.Paint(list, renderer.width(), renderer.height());
#include <string>
#include <unordered_map>

#include "engine/render/Font.h"
#include "engine/render/Texture2D.h"

namespace engine::ui {
class UIDrawList;
struct UIDrawItem;
}  // namespace engine::ui

namespace engine::gl {

class CameraPictures;
class Canvas2D;

class UiPainter {
public:
    explicit UiPainter(Canvas2D& canvas) : canvas_(canvas) {}

    // One canvas pass over a target of width x height pixels.
    void Paint(const ui::UIDrawList& list, int width, int height, const CameraPictures* pictures = nullptr);

private:
    void PaintItem(const ui::UIDrawItem& item, const CameraPictures* pictures);
    const Texture2D* Sprite(const std::string& path);
    Font* FontAt(const std::string& path);

    Canvas2D& canvas_;
    std::unordered_map<std::string, TexturePtr> sprites_;
    std::unordered_map<std::string, FontPtr> fonts_;  // null entries: could not load
};

}  // namespace engine::gl
