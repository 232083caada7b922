/*
 * Splits wording from display: Caption builds the string without needing a component, and Set
 * writes it to the text element.
 */
#pragma once
// The box's percentage under its picture: "{0}% UNLOCKED".
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace engine::ui {
class Text;
}

class BoxText : public engine::Component {
public:
    // Must keep {0}, as Caption replaces it without checking that it was found.
    static constexpr const char* Format = "{0}% UNLOCKED";

    void Set(int value);
    static std::string Caption(int value);

    void Reflect(engine::FieldVisitor& v) override;

private:
    engine::Ref<engine::ui::Text> _text;
};
