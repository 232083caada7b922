#pragma once
// The screen where a player draws a level on the board's grid with a finger: walls, coins,
// tubes and their exits in five colours, bridges, blocks and bars, each turned a quarter with
// the turn tool. TRY plays the drawing as a shared level; PROVE has the installed prover
// search for a way through it and, once it found one, gives out the level's link. The draft
// is kept in storage after every stroke, so it survives leaving the screen and the game.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "game/share/LevelDraft.h"
#include "game/share/LevelProver.h"
#include "game/ui/CanvasGroupBased.h"

class EditorBoardInput;
class MyButton;
namespace engine {
class Prefab;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

class LevelEditor : public CanvasGroupBased {
public:
    static constexpr const char* DraftKey = "LevelEditorDraft";
    static constexpr const char* NoWayText = "NO WAY FOUND";
    static constexpr const char* ProvenText = "SOLVABLE! LINK COPIED";

    // Opens the screen with the stored draft.
    void Open();
    void Close();

    const LevelDraft& Draft() const { return _draft; }
    LevelDraft::Tool CurrentTool() const { return _tool; }
    int CurrentColour() const { return _colour; }
    bool Proving() const { return _proving; }
    // The status line: what the last action said ("PROVING… 40%", "NO WAY FOUND", ...).
    std::string Status() const;
    // The code of the level last proven solvable ("" until one is).
    const std::string& ProvenCode() const { return _provenCode; }
    // The cell under a screen point; false off the board.
    bool CellAt(const engine::Vector2& screen, int& row, int& column) const;

    MyButton* ToolButton(LevelDraft::Tool tool) const;
    MyButton* ColourButton() const { return _colourButton.Get(); }
    MyButton* TryButton() const { return _tryButton.Get(); }
    MyButton* ProveButton() const { return _proveButton.Get(); }
    MyButton* BackButton() const { return _backButton.Get(); }
    engine::ui::RectTransform* Board() const { return _board.Get(); }

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    void BuildCells();
    // The board as large as the screen leaves between the title and the buttons, 14 by 22.
    void FitBoard();
    void Refresh();
    void RefreshCell(int row, int column);
    void RefreshButtons();
    void Paint(const engine::Vector2& screen, bool press);
    void Store();
    void SetStatus(const std::string& text);
    void Try();
    void Prove();
    void ClearDraft();

    engine::Ref<engine::ui::RectTransform> _board;
    engine::Ref<EditorBoardInput> _boardInput;
    std::shared_ptr<engine::Prefab> _cellTemplate;
    std::vector<engine::Ref<MyButton>> _toolButtons;  // in the order of LevelDraft::Tool
    engine::Ref<MyButton> _colourButton, _tryButton, _proveButton, _backButton, _clearButton, _openButton;
    engine::Ref<engine::ui::Text> _statusText;
    engine::Ref<engine::ui::Image> _progressImage;
    engine::Vector2 _boardMargins{230, 540};  // canvas units kept free above and below the board

    std::vector<engine::Ref<engine::ui::Image>> _cellImages;
    std::vector<engine::Ref<engine::ui::Text>> _cellLabels;
    LevelDraft _draft;
    LevelDraft::Tool _tool = LevelDraft::Tool::Wall;
    int _colour = 0;
    int _lastRow = -1, _lastColumn = -1;
    bool _changed = false;
    bool _proving = false;
    std::string _provingText, _provenCode;
    std::vector<engine::Subscription> _wiring;
};
