#pragma once
// The live camera pictures an interface shows (ui::RawImage): before the frame, every camera
// an item of the draw list asks for is drawn into a target of that item's pixel size; the
// painter then shows texture(camera). A camera no item asks for is not drawn, and its target
// is let go, so a hidden window's preview costs nothing.
//
//     list.Build();  pictures.Render(renderer, world, list);
//     renderer.Render(world, mainCamera);  painter.Paint(list, w, h, &pictures);
#include <memory>
#include <unordered_map>

#include "engine/render/gl/GlHeaders.h"
#include "engine/render/gl/RenderTarget.h"

namespace engine {
class Camera;
class RenderWorld;
namespace ui {
class UIDrawList;
}
}  // namespace engine

namespace engine::gl {

class GlRenderer;

class CameraPictures {
public:
    void Render(GlRenderer& renderer, RenderWorld& world, const ui::UIDrawList& list);
    // The picture drawn for camera this frame, or 0.
    GLuint texture(const Camera* camera) const;
    // The target drawn for camera this frame, or null.
    const RenderTarget* target(const Camera* camera) const;
    std::size_t size() const { return targets_.size(); }

private:
    std::unordered_map<const Camera*, std::unique_ptr<RenderTarget>> targets_;
};

}  // namespace engine::gl
