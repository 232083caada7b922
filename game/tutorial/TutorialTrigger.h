#pragma once
// A tappable target of a hint: a tap on its collider raises OnClick.
#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace Tutorial {

class TutorialTrigger : public engine::Component {
public:
    engine::Event<> OnClick;

    void OnMouseDown() override { OnClick.Raise(); }
};

}  // namespace Tutorial
