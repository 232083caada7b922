#pragma once
// A first start shows the consent pop-up over everything; a player taps its accept button
// before anything else. This does the same through the host input.
#include "apps/tubula/host/GameSession.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/services/MyPoliciesPopUp.h"

namespace hosttest {

// Taps the pop-up's accept button if it is showing; true when nothing blocks play any more.
inline bool AcceptConsentByTap(tubula::GameSession& session) {
    auto* popUp = session.engine().FindObjectOfType<Corvanta::Scripts::PolicesPopUp::MyPoliciesPopUp>();
    engine::ui::Button* accept = popUp ? popUp->acceptButton() : nullptr;
    if (!accept || !accept->gameObject()->activeInHierarchy()) return true;
    auto* rect = accept->GetComponent<engine::ui::RectTransform>();
    if (!rect) return false;
    session.engine().GetSystem<engine::ui::EventSystem>().RaycastAll(engine::Vector2(0));  // lays the canvases out
    const engine::Vector2 at = rect->screenRect().center();
    const float fromTop = static_cast<float>(session.height()) - at.y;
    session.Pointer(tubula::PointerPhase::Down, at.x, fromTop);
    session.Frame(1.0f / 60.0f);
    session.Pointer(tubula::PointerPhase::Up, at.x, fromTop);
    for (int i = 0; i < 3; ++i) session.Frame(1.0f / 60.0f);
    // Accepting destroys the pop-up.
    return session.engine().FindObjectOfType<Corvanta::Scripts::PolicesPopUp::MyPoliciesPopUp>() == nullptr;
}

}  // namespace hosttest
