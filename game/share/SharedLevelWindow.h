#pragma once
// The window after a shared level is won: its caption, a button that shares the level's link
// (the web page copies it, the desktop prints it) and one back to the player's own level.
// Nothing here counts: no coins, no box progress, no level counters.
#include <string>

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "game/ui/CanvasGroupBased.h"

class MyButton;
namespace engine::ui {
class Text;
}

class SharedLevelWindow : public CanvasGroupBased {
public:
    static constexpr const char* CopyLabel = "COPY LINK";
    static constexpr const char* CopiedLabel = "LINK COPIED";

    // Shows the window for the level whose code is `code`; without the copy button when the
    // level may not be shared (drawn, not proven).
    void Show(const std::string& code, bool shareable = true);

    MyButton* CopyLinkButton() const { return _copyLinkButton.Get(); }
    MyButton* OwnLevelButton() const { return _ownLevelButton.Get(); }
    const std::string& Code() const { return _code; }

    void Start() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    void CopyLink();
    void SetCopyLabel(const char* label);

    engine::Ref<MyButton> _copyLinkButton;
    engine::Ref<MyButton> _ownLevelButton;
    engine::Ref<engine::ui::Text> _copyLinkLabel;
    std::string _code;
    engine::Subscription _copyClick;
};
