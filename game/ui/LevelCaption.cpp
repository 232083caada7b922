/*
 * Puts a number into the caption template: 7 gives "LEVEL 7".
 */
#include "game/ui/LevelCaption.h"

std::string LevelCaption::Format(int number) {
    std::string text = Template;
    const std::string slot = "{0}";
    // Template must contain the slot, otherwise find returns npos and replace throws.
    return text.replace(text.find(slot), slot.size(), std::to_string(number));
}
