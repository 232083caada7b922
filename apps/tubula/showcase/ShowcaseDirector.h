#pragma once
// The showcase's reactions: a press of its button (the interface button it is linked to, or
// a tap on the 3D pad it sits on) squashes the pad, counts, changes the caption and fires
// the confetti. It also reports where the button is on screen, so that a browser test knows
// where to tap.
#include <string>

#include "apps/tubula/showcase/ShowcaseBurst.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace tubula {

class ShowcaseDirector : public engine::Component {
public:
    void Reflect(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnMouseDown() override;

    void Press();
    int presses() const { return presses_; }
    // The caption's text after presses() presses.
    std::string CaptionText() const;

private:
    void ReportScreenPosition();

    std::string captionText = "TUBULA";
    std::string pressedText = "TAPPED";
    engine::Ref<engine::ui::Text> caption;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<ShowcaseBurst> burst;

    int presses_ = 0;
    float pressTime_ = -1;  // game time of the last press, for the squash
    int reportedWidth_ = 0, reportedHeight_ = 0;
    engine::Vector3 restScale_{1, 1, 1};
    bool restScaleKnown_ = false;
    engine::Subscription clicked_;
};

}  // namespace tubula
