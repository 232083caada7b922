#pragma once
// Draws the interface's draw list (engine/ui) with the GL renderer's 2D canvas, over the
// 3D picture: rounded and sprite quads, outlined text from the font atlas, clips and
// rotations. Sprites are content images by name ("ui/star" -> content/ui/star.png); fonts
// are TrueType files by path. Both are loaded once.
#include <map>
#include <memory>
#include <string>

#include "engine/render/Font.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/Canvas2D.h"
#include "engine/ui/UIDrawList.h"

namespace tubula {

class UiOverlay {
public:
    // Lays out the current engine's canvases and draws them into a width x height target.
    void Draw(engine::gl::Canvas2D& canvas, int width, int height);
    std::size_t lastItemCount() const { return list_.size(); }

private:
    void DrawItem(engine::gl::Canvas2D& canvas, const engine::ui::UIDrawItem& item);
    const engine::Texture2D* Sprite(const std::string& name);
    engine::Font* FontAt(const std::string& path);

    engine::ui::UIDrawList list_;
    std::map<std::string, engine::TexturePtr> sprites_;
    std::map<std::string, std::shared_ptr<engine::Font>> fonts_;
};

}  // namespace tubula
