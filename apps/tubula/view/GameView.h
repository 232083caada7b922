#pragma once
// Draws a running game into the framebuffer bound by its host (a window, an offscreen
// target, a page's canvas): the live camera pictures the interface shows (a shop's preview
// stand), the main camera's view of the scene, then the interface on top.
// Shared by the desktop window, the screenshot mode and the web page.
#include <memory>
#include <string>

#include "engine/render/gl/CameraPictures.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/UiPainter.h"
#include "engine/ui/UIDrawList.h"
#include "engine/scene/Engine.h"

namespace tubula {

class GameView {
public:
    // Needs a current GLES3 / WebGL2 context; false, after saying why, when it cannot draw.
    // A page leaves the driver's checks to the first frame (see GlRenderer::Init).
    bool Init(engine::gl::GlRenderer::DriverChecks checks = engine::gl::GlRenderer::DriverChecks::Now);
    // The whole frame at width x height pixels.
    void Draw(engine::Engine& engine, int width, int height);

    engine::gl::GlRenderer& renderer() { return renderer_; }

private:
    engine::gl::GlRenderer renderer_;
    std::unique_ptr<engine::gl::UiPainter> painter_;  // made once the renderer's canvas exists
    engine::ui::UIDrawList interface_;
    engine::gl::CameraPictures pictures_;
    bool warnedNoCamera_ = false;
};

}  // namespace tubula
