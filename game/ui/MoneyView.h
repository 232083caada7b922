#pragma once
// A coin counter: shows the balance and punches its coin icon on every change.
#include "engine/anim/Sequence.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

class MoneyView : public engine::Component {
public:
    int Shown() const { return _currentMoneyView; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    void RefreshMoneyView(int value);
    void Show();

    engine::Ref<engine::ui::Text> viewMoneyText;
    engine::Ref<engine::Transform> coinIcon;
    int _currentMoneyView = 0;
    engine::anim::Sequence _addCoinSequence;
    engine::Subscription _changed;
};
