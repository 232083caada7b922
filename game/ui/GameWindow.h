#pragma once
// The window over a level in play: the "LEVEL {0}" caption, the progress bar, restart, and
// skip (a rewarded video; pressable only while one is ready, greyed otherwise).
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "game/core/LevelProgress.h"
#include "game/ui/CanvasGroupBased.h"

class MyButton;
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class GameWindow : public CanvasGroupBased {
public:
    using CanvasGroupBased::Enable;
    void Enable(bool enabled) override;

    void UpdateProgressBar(LevelProgress levelProgress);
    void ResetProgressBar();

    MyButton* RestartButton() const { return restartButton.Get(); }
    MyButton* SkipLevelButton() const { return _skipLevelButton.Get(); }
    engine::ui::Text* CurrentLevelText() const { return currentLevelText.Get(); }
    engine::ui::Image* ProgressImage() const { return progressImage.Get(); }

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    void RewardedAvailable(bool available);

    engine::Ref<engine::ui::Text> currentLevelText;
    engine::Ref<engine::ui::Image> progressImage;
    engine::Ref<MyButton> restartButton;
    engine::Ref<MyButton> _skipLevelButton;
    engine::Subscription _rewarded;
};
