#pragma once
// The short words of a hint. It sits on the hint's "Caption" object, which the hint's animator
// switches on and off with the rest of the hint; while on, the scene's TutorialCaptionView
// shows its text.
#include <string>

#include "engine/scene/Component.h"

namespace Tutorial {

class HintCaption : public engine::Component {
public:
    const std::string& Caption() const { return _caption; }

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    std::string _caption;
};

}  // namespace Tutorial
