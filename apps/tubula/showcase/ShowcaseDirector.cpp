/*
 * Counts presses and answers each with a burst, a new caption and a brief squash of its object.
 * Clicks on the linked button, subscribed to while the component is enabled, and OnMouseDown both
 * lead to Press, which stores the time; Update then derives the scale from that time each frame.
 * Update also logs the button's position when the screen size has changed. The caption, button and
 * burst links may each be empty.
 */
#include "apps/tubula/showcase/ShowcaseDirector.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/FieldVisitor.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace tubula {

using namespace engine;

namespace {
constexpr float kSquashSeconds = 0.24f;
constexpr float kSquashScale = 0.92f;
}  // namespace

void ShowcaseDirector::Reflect(FieldVisitor& v) {
    v.Field("captionText", captionText);
    v.Field("pressedText", pressedText);
    v.Field("caption", caption);
    v.Field("button", button);
    v.Field("burst", burst);
}

std::string ShowcaseDirector::CaptionText() const {
    // Three presses give "TAPPED x3" with the default text.
    return presses_ == 0 ? captionText : pressedText + " x" + std::to_string(presses_);
}

void ShowcaseDirector::OnEnable() {
    if (caption) caption->SetText(CaptionText());
    if (button) clicked_ = button->onClick.Add([this] { Press(); });
}

void ShowcaseDirector::OnDisable() {
    clicked_.Reset();
    clicked_ = {};
}

void ShowcaseDirector::OnMouseDown() { Press(); }

void ShowcaseDirector::Press() {
    ++presses_;
    pressTime_ = Time::time();
    if (burst) burst->Fire();
    if (caption) caption->SetText(CaptionText());
    Log("Showcase: button pressed (", presses_, ")");
}

void ShowcaseDirector::Update() {
    // The rest scale is taken once, before the first squash is written, so that later frames scale
    // from it and the shrinking does not build up.
    if (!restScaleKnown_) {
        restScale_ = transform()->localScale();
        restScaleKnown_ = true;
    }
    // 1 -> 0.92 -> 1 along half a sine, so the press never jumps.
    float s = 1;
    if (pressTime_ >= 0) {
        float t = (Time::time() - pressTime_) / kSquashSeconds;
        // At 0.12 s t is 0.5, the sine is 1 and s is 0.92.
        if (t < 1) s = 1 - (1 - kSquashScale) * std::sin(t * 3.14159265f);
    }
    transform()->SetLocalScale(restScale_ * s);
    ReportScreenPosition();
}

void ShowcaseDirector::ReportScreenPosition() {
    int w = Camera::pixelWidth(), h = Camera::pixelHeight();
    if (w == reportedWidth_ && h == reportedHeight_) return;
    Vector2 p;
    if (button) {
        // The centre of the interface button, as laid out for this screen.
        engine::ui::Canvas::UpdateAllLayouts();
        auto* rt = button->gameObject()->GetComponent<engine::ui::RectTransform>();
        if (!rt) return;
        engine::ui::Rect r = rt->screenRect();
        p = Vector2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    } else if (Camera* camera = Camera::main()) {
        p = Vector2(camera->WorldToScreenPoint(transform()->position()));
    } else {
        return;
    }
    // Stored only once a position was found, so after the early returns above the next frame tries
    // again.
    reportedWidth_ = w;
    reportedHeight_ = h;
    // Top-left based, as pages and windows count.
    Log("Showcase: button at ", std::lround(p.x), ",", std::lround(h - p.y), " of ", w, "x", h);
}

}  // namespace tubula

using tubula::ShowcaseDirector;
TUBULA_REGISTER_COMPONENT(ShowcaseDirector)
