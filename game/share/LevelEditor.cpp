#include "game/share/LevelEditor.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/FieldVisitor.h"
#include "engine/base/Log.h"
#include "engine/data/Instantiate.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/LevelManager.h"
#include "game/core/SharedLevel.h"
#include "game/levelcode/LevelCode.h"
#include "game/share/EditorBoardInput.h"
#include "game/ui/MyButton.h"

TUBULA_REGISTER_COMPONENT(LevelEditor)

namespace {

using engine::Color;
using Tool = LevelDraft::Tool;

Color Hex(unsigned rgb, float a = 1) {
    auto channel = [rgb](int shift) { return static_cast<float>((rgb >> shift) & 255u) / 255.0f; };
    return Color(channel(16), channel(8), channel(0), a);
}

const Color kFloor = Hex(0xdff3ee), kWall = Hex(0x5f8f8a), kCoin = Hex(0xffcf4a);
const Color kBridge = Hex(0xb99468), kBlock = Hex(0x8d6e63), kBar = Hex(0x7e57c2);
const Color kTubeColours[] = {Hex(0xff5a5a), Hex(0x4a8cff), Hex(0xff9f40), Hex(0x3fbf66), Hex(0xa070ff)};
const Color kToolIdle = Hex(0xece6ff), kToolChosen = Hex(0xffd36b);
const char* kArrows[] = {"↑", "→", "↓", "←"};

int ColourOf(char c) {
    const std::string tubes = LevelDraft::Tubes;
    const auto i = tubes.find(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    return i == std::string::npos ? -1 : static_cast<int>(i);
}

}  // namespace

void LevelEditor::Reflect(engine::FieldVisitor& v) {
    CanvasGroupBased::Reflect(v);
    v.Field("_board", _board);
    v.Field("_boardInput", _boardInput);
    v.Field("_cellTemplate", _cellTemplate);
    v.Field("_toolButtons", _toolButtons);
    v.Field("_colourButton", _colourButton);
    v.Field("_tryButton", _tryButton);
    v.Field("_proveButton", _proveButton);
    v.Field("_backButton", _backButton);
    v.Field("_clearButton", _clearButton);
    v.Field("_openButton", _openButton);
    v.Field("_statusText", _statusText);
    v.Field("_progressImage", _progressImage);
    v.Field("_boardMargins", _boardMargins);
}

void LevelEditor::Start() {
    const auto wire = [this](const engine::Ref<MyButton>& button, auto handler) {
        if (MyButton* b = button.Get()) _wiring.push_back(b->OnClick.Add(handler));
    };
    for (std::size_t i = 0; i < _toolButtons.size(); ++i)
        wire(_toolButtons[i], [this, i] {
            _tool = static_cast<Tool>(i);
            RefreshButtons();
        });
    wire(_colourButton, [this] {
        _colour = (_colour + 1) % 5;
        RefreshButtons();
    });
    wire(_tryButton, [this] { Try(); });
    wire(_proveButton, [this] { Prove(); });
    wire(_backButton, [this] { Close(); });
    wire(_clearButton, [this] { ClearDraft(); });
    wire(_openButton, [this] { Open(); });
    if (EditorBoardInput* input = _boardInput.Get()) {
        _wiring.push_back(input->Pressed.Add([this](engine::Vector2 p) { Paint(p, true); }));
        _wiring.push_back(input->Dragged.Add([this](engine::Vector2 p) { Paint(p, false); }));
        _wiring.push_back(input->Released.Add([this] {
            _lastRow = _lastColumn = -1;
            if (_changed) Store();
        }));
    }
    BuildCells();
    if (!IsShown()) Enable(false);
}

void LevelEditor::OnDestroy() {
    _wiring.clear();
    if (_proving)
        if (LevelProver* prover = LevelProver::Installed()) prover->Cancel();
}

MyButton* LevelEditor::ToolButton(Tool tool) const {
    const auto i = static_cast<std::size_t>(tool);
    return i < _toolButtons.size() ? _toolButtons[i].Get() : nullptr;
}

void LevelEditor::BuildCells() {
    engine::ui::RectTransform* board = _board.Get();
    if (!board || !_cellTemplate || !_cellImages.empty()) return;
    for (int r = 0; r < LevelDraft::Rows; ++r)
        for (int c = 0; c < LevelDraft::Columns; ++c) {
            engine::GameObject* cell = engine::Instantiate(_cellTemplate, board->transform());
            if (!cell) return;
            cell->SetName("Cell" + std::to_string(r) + "_" + std::to_string(c));
            auto* rect = cell->GetComponent<engine::ui::RectTransform>();
            const float x0 = static_cast<float>(c) / LevelDraft::Columns, x1 = static_cast<float>(c + 1) / LevelDraft::Columns;
            const float y0 = 1.0f - static_cast<float>(r + 1) / LevelDraft::Rows, y1 = 1.0f - static_cast<float>(r) / LevelDraft::Rows;
            if (rect) {
                rect->SetAnchors(engine::Vector2(x0, y0), engine::Vector2(x1, y1));
                rect->SetSizeDelta(engine::Vector2(-3, -3));
                rect->SetAnchoredPosition(engine::Vector2(0, 0));
            }
            _cellImages.emplace_back(cell->GetComponent<engine::ui::Image>());
            _cellLabels.emplace_back(cell->GetComponentInChildren<engine::ui::Text>());
        }
}

void LevelEditor::Open() {
    const std::string stored = engine::PlayerPrefs::GetString(DraftKey);
    if (!stored.empty() && !_draft.FromText(stored)) engine::LogWarning("LevelEditor: the stored draft is unreadable; starting afresh");
    SetStatus("DRAW A LEVEL");
    if (_progressImage) _progressImage->SetFillAmount(0);
    Refresh();
    Enable(true);
    FitBoard();
}

void LevelEditor::FitBoard() {
    engine::ui::RectTransform* board = _board.Get();
    engine::Transform* up = board ? board->transform()->parent() : nullptr;
    auto* parent = up ? up->gameObject()->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!parent) return;
    engine::ui::Canvas::UpdateAllLayouts();
    const engine::Vector2 space = parent->size() - engine::Vector2(40, _boardMargins.x + _boardMargins.y);
    const float cell = std::max(8.0f, std::min(space.x / LevelDraft::Columns, space.y / LevelDraft::Rows));
    board->SetSizeDelta(engine::Vector2(cell * LevelDraft::Columns, cell * LevelDraft::Rows));
    board->SetAnchoredPosition(engine::Vector2(0, -_boardMargins.x));
    engine::ui::Canvas::UpdateAllLayouts();
}

void LevelEditor::Close() {
    if (_proving)
        if (LevelProver* prover = LevelProver::Installed()) prover->Cancel();
    _proving = false;
    Store();
    Enable(false);
}

void LevelEditor::ClearDraft() {
    _draft.Clear();
    _provenCode.clear();
    Store();
    Refresh();
    SetStatus("DRAW A LEVEL");
}

bool LevelEditor::CellAt(const engine::Vector2& screen, int& row, int& column) const {
    const engine::ui::RectTransform* board = _board.Get();
    if (!board) return false;
    engine::ui::Canvas::UpdateAllLayouts();
    const engine::ui::Rect r = board->screenRect();
    if (r.width <= 0 || r.height <= 0) return false;
    column = static_cast<int>(std::floor((screen.x - r.xMin()) / r.width * LevelDraft::Columns));
    row = static_cast<int>(std::floor((r.yMax() - screen.y) / r.height * LevelDraft::Rows));
    return _draft.Inside(row, column);
}

void LevelEditor::Paint(const engine::Vector2& screen, bool press) {
    if (_proving) return;  // the drawing holds still while it is being proven
    int row = 0, column = 0;
    if (!CellAt(screen, row, column)) return;
    if (!press && row == _lastRow && column == _lastColumn) return;
    // Walls, coins and the eraser follow the finger; the rest is placed where it went down.
    const bool strokes = _tool == Tool::Wall || _tool == Tool::Coin || _tool == Tool::Erase;
    if (!press && !strokes) return;
    _lastRow = row;
    _lastColumn = column;
    if (_draft.Apply(_tool, row, column, _colour)) {
        _changed = true;
        _provenCode.clear();
        Refresh();
    }
}

void LevelEditor::Store() {
    engine::PlayerPrefs::SetString(DraftKey, _draft.ToText());
    engine::PlayerPrefs::Save();
    _changed = false;
}

void LevelEditor::Refresh() {
    for (int r = 0; r < LevelDraft::Rows; ++r)
        for (int c = 0; c < LevelDraft::Columns; ++c) RefreshCell(r, c);
    RefreshButtons();
}

void LevelEditor::RefreshCell(int row, int column) {
    const std::size_t i = static_cast<std::size_t>(row * LevelDraft::Columns + column);
    if (i >= _cellImages.size()) return;
    engine::ui::Image* image = _cellImages[i].Get();
    engine::ui::Text* label = _cellLabels[i].Get();
    const char c = _draft.At(row, column);
    Color colour = kFloor;
    std::string text;
    const int tube = ColourOf(c);
    const char* arrow = kArrows[static_cast<int>(_draft.HeadingAt(row, column))];
    if (c == '#') {
        colour = kWall;
    } else if (c == '$') {
        colour = kCoin;
        text = "$";
    } else if (tube >= 0 && std::isupper(static_cast<unsigned char>(c))) {
        colour = kTubeColours[tube];
        text = arrow;
    } else if (tube >= 0) {
        // An exit: its tube's colour, lighter, with the way it is entered.
        colour = glm::mix(kTubeColours[tube], Color(1, 1, 1, 1), 0.55f);
        text = arrow;
    } else if (c >= '1' && c <= '9') {
        const std::string kind = _draft.KindAt(row, column);
        if (kind == "block") {
            colour = kBlock;
            text = _draft.VerticalAt(row, column) ? "↕" : "↔";
        } else if (kind == "bar") {
            colour = kBar;
            text = arrow;
        } else {
            colour = kBridge;
            text = arrow;
        }
    }
    if (image) image->SetColor(colour);
    if (label) label->SetText(text);
}

void LevelEditor::RefreshButtons() {
    for (std::size_t i = 0; i < _toolButtons.size(); ++i)
        if (MyButton* b = _toolButtons[i].Get())
            if (auto* image = b->GetComponent<engine::ui::Image>())
                image->SetColor(static_cast<std::size_t>(_tool) == i ? kToolChosen : kToolIdle);
    if (MyButton* b = _colourButton.Get())
        if (auto* image = b->GetComponent<engine::ui::Image>()) image->SetColor(kTubeColours[_colour]);
}

std::string LevelEditor::Status() const { return _statusText ? _statusText->text() : std::string(); }

void LevelEditor::SetStatus(const std::string& text) {
    if (engine::ui::Text* status = _statusText.Get()) status->SetText(text);
}

void LevelEditor::Try() {
    if (_proving) return;
    std::string error;
    if (!SharedLevel::OfferText(_draft.ToText(), error)) {
        SetStatus(error);
        return;
    }
    Close();
    if (auto* manager = engine::Engine::Current().FindObjectOfType<LevelManager>()) manager->LoadLevel();
}

void LevelEditor::Prove() {
    if (_proving) return;
    if (!_provenCode.empty()) {
        // Proven already: the link once more.
        SharedLevel::Share(_provenCode);
        SetStatus(ProvenText);
        return;
    }
    const std::string text = _draft.ToText();
    std::string error;
    if (!SharedLevel::Check(text, error)) {
        SetStatus(error);
        return;
    }
    LevelProver* prover = LevelProver::Installed();
    if (!prover) {
        SetStatus("THIS GAME CANNOT PROVE LEVELS");
        return;
    }
    _provingText = text;
    _proving = true;
    prover->Start(text);
    SetStatus("PROVING… 0%");
}

void LevelEditor::Update() {
    if (!_proving) return;
    LevelProver* prover = LevelProver::Installed();
    if (!prover) {
        _proving = false;
        return;
    }
    const LevelProver::Progress progress = prover->Poll();
    switch (progress.state) {
        case LevelProver::State::Idle:
        case LevelProver::State::Working: {
            const float f = std::clamp(progress.fraction, 0.0f, 1.0f);
            if (_progressImage) _progressImage->SetFillAmount(f);
            SetStatus("PROVING… " + std::to_string(static_cast<int>(f * 100)) + "%");
            return;
        }
        case LevelProver::State::Solved: {
            _proving = false;
            if (_progressImage) _progressImage->SetFillAmount(1);
            std::string code, error;
            if (!LevelCode::Encode(_provingText, code, error)) {
                SetStatus(error);
                return;
            }
            _provenCode = code;
            engine::Log("Level proven solvable: ", code);
            SharedLevel::Share(code);
            SetStatus(ProvenText);
            return;
        }
        case LevelProver::State::NoWay:
            _proving = false;
            if (_progressImage) _progressImage->SetFillAmount(0);
            engine::Log("Level not proven: no way found");
            SetStatus(NoWayText);
            return;
        case LevelProver::State::Failed:
            _proving = false;
            if (_progressImage) _progressImage->SetFillAmount(0);
            SetStatus(progress.message.empty() ? "THE PROOF FAILED" : progress.message);
            return;
    }
}
