#pragma once
// A rectangle showing what a scene camera sees, live: the renderer draws that camera into a
// picture of the rectangle's pixel size and shows it here, tinted by `color`, with rounded
// corners. Nothing is drawn while the camera is missing or disabled, nor where no GL
// renderer runs. Content: {"type": "RawImage", "camera": "#previewCamera", "cornerRadius": 40}.
#include "engine/base/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class RawImage : public Graphic {
public:
    Camera* camera() const { return camera_.Get(); }
    void SetCamera(Camera* camera) { camera_.Reset(camera); }
    float cornerRadius() const { return cornerRadius_; }
    void SetCornerRadius(float r) { cornerRadius_ = r < 0 ? 0 : r; }

    void Populate(UIDrawList& list, const UIDrawContext& context) const override;
    void Reflect(FieldVisitor& v) override;

private:
    Ref<Camera> camera_;
    float cornerRadius_ = 0;
};

}  // namespace engine::ui
