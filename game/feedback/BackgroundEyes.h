#pragma once
// A decorative pair of eyes in the scenery: it follows the selected tube's anchor, or looks
// straight ahead while nothing is selected.
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

class Eyes;
class TubeSelectionSystem;

class BackgroundEyes : public engine::Component {
public:
    void SetEyes(Eyes* eyes);

    void Awake() override;
    void Update() override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    engine::Ref<Eyes> _eyes;
    engine::Ref<TubeSelectionSystem> _tubeSelection;
};
