#include "game/share/SharedLevelWindow.h"

#include "engine/base/FieldVisitor.h"
#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/SharedLevel.h"
#include "game/ui/MyButton.h"

TUBULA_REGISTER_COMPONENT(SharedLevelWindow)

void SharedLevelWindow::Reflect(engine::FieldVisitor& v) {
    CanvasGroupBased::Reflect(v);
    v.Field("_copyLinkButton", _copyLinkButton);
    v.Field("_ownLevelButton", _ownLevelButton);
    v.Field("_copyLinkLabel", _copyLinkLabel);
}

void SharedLevelWindow::Start() {
    if (MyButton* copy = _copyLinkButton.Get()) _copyClick = copy->OnClick.Add([this] { CopyLink(); });
    // Hidden until a shared level is won (the scene's window holder knows only its own three).
    if (!IsShown()) Enable(false);
}

void SharedLevelWindow::OnDestroy() { _copyClick.Reset(); }

void SharedLevelWindow::Show(const std::string& code, bool shareable) {
    _code = shareable ? code : std::string();
    if (MyButton* copy = _copyLinkButton.Get()) copy->gameObject()->SetActive(shareable);
    SetCopyLabel(CopyLabel);
    Enable(true);
}

void SharedLevelWindow::CopyLink() {
    if (_code.empty()) return;
    if (SharedLevel::Share(_code))
        SetCopyLabel(CopiedLabel);
    else
        engine::Log("Level code: ", _code);
}

void SharedLevelWindow::SetCopyLabel(const char* label) {
    if (engine::ui::Text* text = _copyLinkLabel.Get()) text->SetText(label);
}
