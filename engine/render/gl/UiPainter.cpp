#include "engine/render/gl/UiPainter.h"

#include <cmath>

#include "engine/render/TextureCache.h"
#include "engine/render/gl/CameraPictures.h"
#include "engine/render/gl/Canvas2D.h"
#include "engine/ui/UIDrawList.h"

namespace engine::gl {

namespace {

// Rotation by degrees counter-clockwise as seen, about centre, in y-down pixels.
glm::mat3 RotationAbout(const Vector2& centre, float degrees) {
    // glm indexes by column first, so m[2] holds the translation that keeps centre fixed. At 90
    // degrees c = 0 and s = 1, and a point one pixel right of centre lands one pixel above it,
    // which is counter-clockwise with y down.
    float a = degrees * math::Deg2Rad, c = std::cos(a), s = std::sin(a);
    glm::mat3 m(1);
    m[0][0] = c, m[1][0] = s, m[2][0] = centre.x - c * centre.x - s * centre.y;
    m[0][1] = -s, m[1][1] = c, m[2][1] = centre.y + s * centre.x - c * centre.y;
    return m;
}

Rect ToCanvas(const ui::Rect& r) { return {r.x, r.y, r.width, r.height}; }

}  // namespace

void UiPainter::Paint(const ui::UIDrawList& list, int width, int height, const CameraPictures* pictures) {
    canvas_.Begin(width, height);
    bool clipped = false;
    ui::Rect clip;
    for (const ui::UIDrawItem& item : list.items()) {
        // Only a change of clip is passed on (each quad then carries it).
        if (item.clipped != clipped || (item.clipped && !(item.clip == clip))) {
            if (item.clipped)
                canvas_.SetClip(ToCanvas(item.clip));
            else
                canvas_.ClearClip();
            clipped = item.clipped;
            // Stored even for an unclipped item; the stale rectangle does no harm, because the
            // next clipped item already differs in the flag.
            clip = item.clip;
        }
        PaintItem(item, pictures);
    }
    canvas_.End();
}

void UiPainter::PaintItem(const ui::UIDrawItem& item, const CameraPictures* pictures) {
    if (item.rotation != 0)
        canvas_.SetTransform(RotationAbout(item.rect.center(), item.rotation));
    else
        canvas_.ResetTransform();

    if (item.kind == ui::UIDrawKind::Text) {
        Font* font = FontAt(item.font);
        if (font && !item.text.empty())
            canvas_.DrawText(*font, item.text, item.textPosition, item.fontSize, item.color, item.outlineWidth,
                             item.outlineColor);
        return;
    }
    const Rect rect = ToCanvas(item.rect);
    if (item.picture) {
        if (pictures) canvas_.DrawPicture(rect, item.cornerRadius, item.color, pictures->texture(item.picture));
        return;
    }
    const Texture2D* texture = Sprite(item.sprite);
    // Tested before the corner radius, since a radial fill may have rounded corners as well.
    if (item.radialFill)
        canvas_.DrawRadialFill(rect, item.cornerRadius, item.color, texture, item.uvRect, item.fillAmount,
                               item.fillOrigin, item.fillClockwise);
    else if (item.cornerRadius > 0)
        canvas_.DrawRoundedRect(rect, item.cornerRadius, item.color, texture, item.uvRect);
    else
        canvas_.DrawQuad(rect, item.color, texture, item.uvRect);
}

const Texture2D* UiPainter::Sprite(const std::string& path) {
    if (path.empty()) return nullptr;
    auto it = sprites_.find(path);
    // Whatever the cache returns is kept, so a path is requested once per painter.
    if (it == sprites_.end()) it = sprites_.emplace(path, TextureCache::Get(path)).first;
    return it->second.get();
}

Font* UiPainter::FontAt(const std::string& path) {
    const std::string key = path.empty() ? std::string(Font::DefaultPath) : path;
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    // Font::Load logs why a font cannot be read; keeping the answer keeps it to one line.
    FontPtr font = Font::Load(key);
    if (!font && key != Font::DefaultPath) {
        // The recursive call makes sure the default font has an entry, possibly null, and ends
        // there because its key is the default. The failed path then shares that entry's font.
        FontAt(Font::DefaultPath);
        font = fonts_[Font::DefaultPath];
    }
    return fonts_.emplace(key, std::move(font)).first->second.get();
}

}  // namespace engine::gl
