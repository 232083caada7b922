/*
 * Shows the window after an optional delay and hides it at once.
 */
#include "game/ui/LosingWindow.h"

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "game/ui/MyButton.h"

TUBULA_REGISTER_COMPONENT(LosingWindow)

void LosingWindow::Reflect(engine::FieldVisitor& v) {
    CanvasGroupBased::Reflect(v);
    v.Field("restartButton", restartButton);
    v.Field("fadedText", fadedText);
    v.Field("showDelay", showDelay);
}

// The wait is fixed here, so SetShowDelay must be called before Start to change its length.
void LosingWindow::Start() { showDelayWPS = engine::WaitForSeconds{showDelay}; }

void LosingWindow::Enable(bool enabled) {
    if (enabled && showDelay > 0)
        StartCoroutine(ShowAfterDelay());
    else
        CanvasGroupBased::Enable(enabled);
}

engine::Coroutine LosingWindow::ShowAfterDelay() {
    co_await showDelayWPS;
    // Calls the base directly; this class's own Enable would start another delay instead of
    // showing the window.
    CanvasGroupBased::Enable(true);
}
