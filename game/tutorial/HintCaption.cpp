/*
 * Ties the caption to its component's enabled state: enabling shows it in the scene's view and
 * disabling withdraws it. Without a view, nothing happens.
 */
#include "game/tutorial/HintCaption.h"

#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "game/tutorial/TutorialCaptionView.h"

namespace Tutorial {

TUBULA_REGISTER_COMPONENT(HintCaption)

void HintCaption::Reflect(engine::FieldVisitor& v) { v.Field("_caption", _caption); }

void HintCaption::OnEnable() {
    if (auto* view = engine::FindObjectOfType<TutorialCaptionView>()) view->Show(this);
}

void HintCaption::OnDisable() {
    // There may be no current engine by now, so this asks for one that can be null.
    if (auto* engine = engine::Engine::TryCurrent())
        if (auto* view = engine->FindObjectOfType<TutorialCaptionView>()) view->Hide(this);
}

}  // namespace Tutorial
