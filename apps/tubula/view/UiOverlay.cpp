#include "apps/tubula/view/UiOverlay.h"

#include <cmath>
#include <filesystem>

#include "engine/data/AssetDatabase.h"

namespace tubula {

using namespace engine;

namespace {

gl::Rect ToCanvas(const ui::Rect& r) { return {r.x, r.y, r.width, r.height}; }

// Turns pixels about `centre` by `degrees`, counter-clockwise as seen on a y-down screen.
glm::mat3 RotationAbout(const Vector2& centre, float degrees) {
    float a = glm::radians(degrees), c = std::cos(a), s = std::sin(a);
    glm::mat3 m(1);
    m[0] = glm::vec3(c, -s, 0);
    m[1] = glm::vec3(s, c, 0);
    m[2] = glm::vec3(centre.x - c * centre.x - s * centre.y, centre.y + s * centre.x - c * centre.y, 1);
    return m;
}

}  // namespace

void UiOverlay::Draw(gl::Canvas2D& canvas, int width, int height) {
    list_.Clear();
    list_.Build();
    if (list_.size() == 0) return;
    canvas.Begin(width, height);
    for (const auto& item : list_.items()) DrawItem(canvas, item);
    canvas.ClearClip();
    canvas.ResetTransform();
    canvas.End();
}

void UiOverlay::DrawItem(gl::Canvas2D& canvas, const ui::UIDrawItem& item) {
    if (item.color.a <= 0.001f) return;
    if (item.clipped) canvas.SetClip(ToCanvas(item.clip));
    else canvas.ClearClip();
    const gl::Rect rect = ToCanvas(item.rect);
    if (item.rotation != 0) {
        canvas.SetTransform(RotationAbout({rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f}, item.rotation));
    } else {
        canvas.ResetTransform();
    }
    if (item.kind == ui::UIDrawKind::Text) {
        if (Font* font = FontAt(item.font))
            canvas.DrawText(*font, item.text, item.textPosition, item.fontSize, item.color, item.outlineWidth,
                            item.outlineColor);
        return;
    }
    // A radial sweep is not cut by the canvas: it shows once it is nearly full.
    if (item.radialFill && item.fillAmount < 0.5f) return;
    const Texture2D* texture = Sprite(item.sprite);
    if (item.cornerRadius > 0) canvas.DrawRoundedRect(rect, item.cornerRadius, item.color, texture);
    else canvas.DrawQuad(rect, item.color, texture, item.uvRect);
}

const Texture2D* UiOverlay::Sprite(const std::string& name) {
    if (name.empty()) return nullptr;
    auto& slot = sprites_[name];
    if (!slot) {
        std::filesystem::path path = AssetDatabase::Current().FullPath(name);
        if (!path.has_extension()) path += ".png";
        slot = Texture2D::Load(path.string());  // a missing file shows as a checker, logged
    }
    return slot.get();
}

Font* UiOverlay::FontAt(const std::string& path) {
    auto it = fonts_.find(path);
    if (it == fonts_.end()) it = fonts_.emplace(path, Font::Load(path.empty() ? Font::DefaultPath : path)).first;
    return it->second.get();  // null (logged once) for a font that cannot be read
}

}  // namespace tubula
