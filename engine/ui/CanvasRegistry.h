#pragma once
// The enabled canvases of one engine, kept as they are enabled and disabled, so that the
// event system and the draw list find the root canvases without walking the scene.
#include <vector>

#include "engine/scene/Engine.h"

namespace engine::ui {

class Canvas;

class CanvasRegistry : public EngineSystem {
public:
    // A list the renderer and the event system read; it runs nothing itself.
    FrameSlot RunsAt() const override { return {FramePhase::None, 0}; }
    void Add(Canvas* canvas);
    void Remove(Canvas* canvas);
    // In the order they were enabled.
    const std::vector<Canvas*>& canvases() const { return canvases_; }

private:
    std::vector<Canvas*> canvases_;
};

}  // namespace engine::ui
