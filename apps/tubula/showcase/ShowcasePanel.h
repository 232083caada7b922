#pragma once
// A rounded panel for the showcase's interface: an Image whose content names only colour,
// corner radius and sprite. (Image itself names its image type "type", the key a component
// entry already uses for the component's type, so it cannot be read from content yet.)
#include <string>

#include "engine/ui/Image.h"

namespace tubula {

class ShowcasePanel : public engine::ui::Image {
public:
    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;

private:
    float cornerRadius = 0;
    std::string sprite;
};

}  // namespace tubula
