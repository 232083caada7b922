#pragma once
// The hat mount on a tube head: the hat system puts the worn hat on _hatPoint.
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

class Hat;
namespace engine {
class Transform;
}

class TubeHatParent : public engine::Component {
public:
    Hat* CurrentHat() const;
    // Puts `hat` on the mount (local pose zero); none does nothing. An earlier hat stays:
    // heads are built afresh for every level, so each receives one hat.
    void SetHat(Hat* hat);

    engine::Transform* HatPoint() const;

    void Reflect(engine::FieldVisitor& v) override;

private:
    engine::Ref<engine::Transform> _hatPoint;
    engine::Ref<Hat> _currentHat;
};
