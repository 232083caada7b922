#pragma once
// The root of an interface: its rectangle covers the screen, its units are scaled to pixels
// by a CanvasScaler on the same object (one pixel per unit without one), and everything
// under it is drawn in hierarchy order (later siblings on top). An overlay canvas is drawn
// over every camera's picture; a camera canvas belongs to its render camera, which can be
// switched at run time (with no camera it behaves as an overlay). Among canvases, camera
// canvases come first, then overlays, each by sortingOrder, then the order they were enabled.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Component.h"

namespace engine {
class Engine;
}

namespace engine::ui {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Component {
public:
    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode m) { renderMode_ = m; }
    Camera* worldCamera() const { return worldCamera_.Get(); }
    void SetWorldCamera(Camera* c) { worldCamera_.Reset(c); }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    float planeDistance() const { return planeDistance_; }

    // The camera that draws this canvas, or null for an overlay.
    Camera* renderCamera() const;
    // Pixels per canvas unit, as of the last layout.
    float scaleFactor() const { return scaleFactor_; }
    // True when no canvas sits above this one in the hierarchy.
    bool isRootCanvas() const;

    // Fits the canvas to the screen (Camera's screen size) and places every rectangle
    // under it, running layout groups and size fitters on the way.
    void UpdateLayout();
    // Enabled root canvases of the current engine in drawing order (back to front).
    static std::vector<Canvas*> RootCanvasesInDrawOrder();
    // Lays out every root canvas.
    static void UpdateAllLayouts();

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    int sortingOrder_ = 0;
    float planeDistance_ = 100;
    float scaleFactor_ = 1;
    Engine* registeredIn_ = nullptr;
};

}  // namespace engine::ui
