/*
 * Builds the percentage caption and puts it on the text element, if one is set.
 */
#include "game/ui/BoxText.h"

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"

TUBULA_REGISTER_COMPONENT(BoxText)

std::string BoxText::Caption(int value) {
    std::string caption = Format;
    // Replaces the three characters of the placeholder: 40 gives "40% UNLOCKED".
    caption.replace(caption.find("{0}"), 3, std::to_string(value));
    return caption;
}

void BoxText::Set(int value) {
    if (auto* text = _text.Get()) text->SetText(Caption(value));
}

void BoxText::Reflect(engine::FieldVisitor& v) { v.Field("_text", _text); }
