/*
 * Resets itself for a level each time it is shown, and ties the skip button's look to rewarded
 * video availability. Enable handles showing the window, while OnEnable and OnDisable follow the
 * component's own life and hold the availability subscription.
 */
#include "game/ui/GameWindow.h"

#include <string>

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Statistics.h"
#include "game/services/MyAdsManager.h"
#include "game/ui/AdButtonLook.h"
#include "game/ui/LevelCaption.h"
#include "game/ui/MyButton.h"

TUBULA_REGISTER_COMPONENT(GameWindow)

void GameWindow::Reflect(engine::FieldVisitor& v) {
    CanvasGroupBased::Reflect(v);
    v.Field("currentLevelText", currentLevelText);
    v.Field("progressImage", progressImage);
    v.Field("restartButton", restartButton);
    v.Field("_skipLevelButton", _skipLevelButton);
}

void GameWindow::Enable(bool enabled) {
    CanvasGroupBased::Enable(enabled);
    // Hiding leaves the caption and bar as they were; both are refreshed at the next show, so the
    // new level starts with its own number and an empty bar.
    if (!enabled) return;
    if (engine::ui::Text* text = currentLevelText.Get()) text->SetText(LevelCaption::Format(Statistics::PlayerLevel()));
    ResetProgressBar();
}

// The fraction goes to the image as Progress returns it, with no clamping here.
void GameWindow::UpdateProgressBar(LevelProgress levelProgress) {
    if (engine::ui::Image* image = progressImage.Get()) image->SetFillAmount(levelProgress.Progress());
}

void GameWindow::ResetProgressBar() {
    if (engine::ui::Image* image = progressImage.Get()) image->SetFillAmount(0);
}

void GameWindow::OnEnable() { 
    _rewarded = Corvanta::Scripts::MyAds::MyAdsManager::RewardedEnable([this](bool a) { RewardedAvailable(a); });
}

// Hands back the subscription taken in OnEnable, keeping the two calls paired.
void GameWindow::OnDisable() { Corvanta::Scripts::MyAds::MyAdsManager::RewardedDisable(_rewarded); }

void GameWindow::RewardedAvailable(bool available) { AdButtonLook::Apply(_skipLevelButton.Get(), available); }
