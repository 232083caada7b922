/*
 * Starts the renderer, then composes each frame back to front: camera pictures, the main camera's
 * scene, and the interface painted last over both. Init has to succeed before Draw is called,
 * because Draw uses the painter that Init creates from the renderer's canvas.
 */
#include "apps/tubula/view/GameView.h"

#include "engine/base/Log.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/Camera.h"

namespace tubula {

bool GameView::Init(engine::gl::GlRenderer::DriverChecks checks) {
    if (!renderer_.Init(checks)) {
        engine::LogError("The renderer could not start on this OpenGL ES context");
        return false;
    }
    painter_ = std::make_unique<engine::gl::UiPainter>(renderer_.canvas());
    return true;
}

void GameView::Draw(engine::Engine& engine, int width, int height) {
    renderer_.Resize(width, height);
    // The interface is laid out first: it says which camera pictures this frame shows.
    interface_.Build();
    pictures_.Render(renderer_, engine.GetSystem<engine::RenderWorld>(), interface_);
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        if (!warnedNoCamera_) engine::LogWarning("The scene has no camera: nothing to draw");
        // Never set back, so a view warns once in its lifetime. The clear below still runs every
        // frame without a camera, giving the interface a fresh background.
        warnedNoCamera_ = true;
        glViewport(0, 0, width, height);
        glClearColor(0.93f, 0.89f, 0.97f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        renderer_.Render(engine.GetSystem<engine::RenderWorld>(), *camera);
    }
    painter_->Paint(interface_, width, height, &pictures_);
}

}  // namespace tubula
