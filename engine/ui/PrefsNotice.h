#pragma once
// Shows what the preference store has to tell the player (its save file could not be read, a
// save failed) as one line of text for a few seconds, on the Text of the same object. Each
// notice is shown once; a new one replaces the line at once.
#include <string>

#include "engine/scene/Component.h"

namespace engine::ui {

class Text;

class PrefsNotice : public Component {
public:
    static constexpr float kShowSeconds = 6.0f;

    // What is on screen now; empty when nothing is.
    const std::string& shownText() const;

    void Awake() override;
    void Update() override;
    void Reflect(FieldVisitor& v) override;

private:
    Text* label_ = nullptr;
    int shownSerial_ = 0;
    float left_ = 0.0f;
    float showSeconds_ = kShowSeconds;
};

}  // namespace engine::ui
