#pragma once
// Reveals the victory window's buttons while nothing else follows its opening: the extra
// reward at once and continue two seconds later; a watched extra reward leaves only next.
// The hat box takes this over (its fill animation decides when the buttons appear); the
// scene then drops this component.
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

class VictoryWindow;

class VictoryButtonsReveal : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    engine::Ref<VictoryWindow> _window;
    engine::Subscription _shown, _rewarded;
};
