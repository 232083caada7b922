#pragma once
// The window of a lost level, with its restart button. No level of this game can be lost,
// so it only ever hides; it is kept for levels that will be.
#include "engine/base/Ref.h"
#include "engine/time/Coroutine.h"
#include "game/ui/CanvasGroupBased.h"

class MyButton;
namespace engine::ui {
class Text;
}

class LosingWindow : public CanvasGroupBased {
public:
    using CanvasGroupBased::Enable;
    void Enable(bool enabled) override;

    MyButton* RestartButton() const { return restartButton.Get(); }
    void SetShowDelay(float seconds) { showDelay = seconds; }

    void Start() override;
    void Reflect(engine::FieldVisitor& v) override;

protected:
    bool CoversBoard() const override { return true; }

private:
    engine::Coroutine ShowAfterDelay();

    engine::Ref<MyButton> restartButton;
    engine::Ref<engine::ui::Text> fadedText;
    float showDelay = 0;
    engine::WaitForSeconds showDelayWPS{0};
};
