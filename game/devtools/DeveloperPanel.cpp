#include "game/devtools/DeveloperPanel.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/FieldVisitor.h"
#include "engine/data/Instantiate.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/Prefab.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/core/Statistics.h"
#include "game/devtools/CornerTapZone.h"
#include "game/ui/JoystickColorChanger.h"
#include "game/ui/MyButton.h"
#include "game/ui/SettingButton.h"

TUBULA_REGISTER_COMPONENT(DeveloperPanel)

void DeveloperPanel::Reflect(engine::FieldVisitor& v) {
    v.Field("_settingButton", _settingButton);
    v.Field("_levelManager", _levelManager);
    v.Field("_panel", _panel);
    v.Field("_closeButton", _closeButton);
    v.Field("_levelList", _levelList);
    v.Field("_levelButtonTemplate", _levelButtonTemplate);
    v.Field("_levelNumberButton", _levelNumberButton);
    v.Field("_levelNumberText", _levelNumberText);
    v.Field("_fpsButton", _fpsButton);
    v.Field("_fpsButtonText", _fpsButtonText);
    v.Field("_fpsCounter", _fpsCounter);
    v.Field("_joystickColorChanger", _joystickColorChanger);
    v.Field("_colorButtons", _colorButtons);
    v.Field("_hideButton", _hideButton);
    v.Field("_hiddenGroups", _hiddenGroups);
    v.Field("_corners", _corners);
}

void DeveloperPanel::Awake() {
    // A manager wired in the scene wins; the search is only the fallback.
    if (!_levelManager) _levelManager.Reset(engine::FindObjectOfType<LevelManager>());
    if (SettingButton* gear = _settingButton.Get())
        _subscriptions.push_back(gear->DebugScreenRequested.Add([this] { Open(); }));
    if (MyButton* b = _closeButton.Get()) _subscriptions.push_back(b->OnClick.Add([this] { Close(); }));
    if (MyButton* b = _levelNumberButton.Get()) _subscriptions.push_back(b->OnClick.Add([this] { PlayNextLevel(); }));
    if (MyButton* b = _fpsButton.Get()) _subscriptions.push_back(b->OnClick.Add([this] { ToggleFpsCounter(); }));
    if (MyButton* b = _hideButton.Get()) _subscriptions.push_back(b->OnClick.Add([this] { HideWindows(); }));
    for (auto& ref : _colorButtons) {
        MyButton* b = ref.Get();
        if (!b) continue;
        // A swatch recolours the joystick with its own colour.
        _subscriptions.push_back(b->OnClick.Add([this, swatch = engine::Ref<MyButton>(b)] {
            // The swatch and the changer are looked up at click time, so a click does nothing if
            // either is gone by then.
            MyButton* button = swatch.Get();
            auto* image = button ? button->gameObject()->GetComponent<engine::ui::Image>() : nullptr;
            if (JoystickColorChanger* changer = _joystickColorChanger.Get(); changer && image) changer->ChangeColor(image->color());
        }));
    }
    for (auto& ref : _corners) {
        if (CornerTapZone* corner = ref.Get()) {
            _subscriptions.push_back(corner->Tapped.Add([this] { CornerTapped(); }));
            // The zones stay inactive until HideWindows needs them, so they take no presses meant
            // for the game.
            corner->gameObject()->SetActive(false);
        }
    }
    _fpsShown = engine::PlayerPrefs::GetInt(ShowFpsCounterKey, 0) == 1;
    if (engine::ui::Text* counter = _fpsCounter.Get()) counter->gameObject()->SetActive(_fpsShown);
    ShowPanel(false);
}

// The level manager may load its catalogue only in its own Awake, so the list waits for Start.
void DeveloperPanel::Start() { BuildLevelList(); }

// The handlers capture this panel, so they must be dropped before it goes away.
void DeveloperPanel::OnDestroy() { _subscriptions.clear(); }

void DeveloperPanel::BuildLevelList() {
    LevelManager* manager = _levelManager.Get();
    engine::Transform* list = _levelList.Get();
    if (!manager || !list || !_levelButtonTemplate) return;
    const int count = static_cast<int>(manager->Levels().size());
    for (int i = 0; i < count; ++i) {
        engine::GameObject* item = engine::Instantiate(_levelButtonTemplate, list);
        if (!item) {
            engine::LogError("DeveloperPanel: the level button template could not be built");
            // Later rows use the same template, so one failure ends the list.
            return;
        }
        item->SetName("Level" + std::to_string(i + 1));
        if (auto* label = item->GetComponentInChildren<engine::ui::Text>(true)) label->SetText(std::to_string(i + 1));
        auto* button = item->GetComponent<MyButton>();
        if (!button) continue;
        // Refresh compares a button's position here with the stored catalogue index, so buttons
        // are added in catalogue order.
        _levelButtons.emplace_back(button);
        // The row captures the zero-based index while its label counts from one: the row reading 3
        // chooses entry 2.
        _subscriptions.push_back(button->OnClick.Add([this, i] { ChooseLevel(i); }));
    }
}

void DeveloperPanel::ShowPanel(bool open) {
    // Recorded before the null check, so the open state is tracked even without a panel group.
    _isOpen = open;
    engine::ui::CanvasGroup* panel = _panel.Get();
    if (!panel) return;
    panel->SetAlpha(open ? 1.0f : 0.0f);
    panel->SetInteractable(open);
    panel->SetBlocksRaycasts(open);
    panel->gameObject()->SetActive(open);
}

void DeveloperPanel::Open() {
    if (_windowsHidden) RestoreWindows();
    Refresh();
    ShowPanel(true);
}

void DeveloperPanel::Close() { ShowPanel(false); }

void DeveloperPanel::Refresh() {
    LevelManager* manager = _levelManager.Get();
    if (engine::ui::Text* text = _levelNumberText.Get()) {
        // The shown level and the catalogue position are separate counters. Player level 12 with
        // stored index 3 gives "LEVEL 12  #4", then the level object's name; with no level loaded
        // only "LEVEL 12" remains.
        std::string caption = "LEVEL " + std::to_string(Statistics::PlayerLevel());
        if (manager && manager->CurrentLevel())
            caption += "  #" + std::to_string(Statistics::CurrentLevelNumber() + 1) + " " +
                       manager->CurrentLevel()->gameObject()->name() + "  >";
        text->SetText(caption);
    }
    if (engine::ui::Text* text = _fpsButtonText.Get()) text->SetText(_fpsShown ? "FPS: ON" : "FPS: OFF");
    const int current = Statistics::CurrentLevelNumber();
    for (std::size_t i = 0; i < _levelButtons.size(); ++i)
        if (MyButton* b = _levelButtons[i].Get())
            if (auto* image = b->gameObject()->GetComponent<engine::ui::Image>())
                image->SetColor(static_cast<int>(i) == current ? engine::Color(0.45f, 0.38f, 0.78f, 1)
                                                               : engine::Color(0.93f, 0.91f, 0.98f, 1));
}

void DeveloperPanel::ChooseLevel(int index) {
    LevelManager* manager = _levelManager.Get();
    if (!manager || manager->Levels().empty()) return;
    const int count = static_cast<int>(manager->Levels().size());
    // An index outside the catalogue is ignored here, before it can reach the store.
    if (index < 0 || index >= count) return;
    // Must come before LoadLevel, which takes the level to open from this counter. The player
    // level stays as it was.
    Statistics::SetCurrentLevelNumber(index);
    manager->LoadLevel();
    Close();
}

void DeveloperPanel::PlayNextLevel() {
    LevelManager* manager = _levelManager.Get();
    if (!manager || manager->Levels().empty()) return;
    const int count = static_cast<int>(manager->Levels().size());
    // Wraps at the end: with 10 levels, stored index 9 gives (9 + 1) % 10 = 0.
    ChooseLevel((Statistics::CurrentLevelNumber() + 1) % count);
}

void DeveloperPanel::ToggleFpsCounter() {
    _fpsShown = !_fpsShown;
    engine::PlayerPrefs::SetInt(ShowFpsCounterKey, _fpsShown ? 1 : 0);
    if (engine::ui::Text* counter = _fpsCounter.Get()) counter->gameObject()->SetActive(_fpsShown);
    // Update stops counting while the figure is off, so a partial interval is discarded rather
    // than mixed into the next reading.
    _fpsTime = 0;
    _fpsFrames = 0;
    Refresh();
}

void DeveloperPanel::HideWindows() {
    Close();
    // A second pass would record the already hidden state, alpha 0, and RestoreWindows would then
    // bring back invisible windows.
    if (_windowsHidden) return;
    _windowsHidden = true;
    _hidden.clear();
    for (auto& ref : _hiddenGroups) {
        engine::ui::CanvasGroup* group = ref.Get();
        if (!group) continue;
        // Taken before the group is changed, so each window returns to its own alpha and raycast
        // setting.
        _hidden.push_back({engine::Ref<engine::ui::CanvasGroup>(group), group->alpha(), group->blocksRaycasts()});
        group->SetAlpha(0);
        group->SetBlocksRaycasts(false);
    }
    for (auto& ref : _corners)
        if (CornerTapZone* corner = ref.Get()) corner->gameObject()->SetActive(true);
    // Far enough in the past that the first tap after hiding cannot pair with one from an earlier
    // hiding.
    _lastCornerTap = -1e9f;
}

void DeveloperPanel::RestoreWindows() {
    if (!_windowsHidden) return;
    _windowsHidden = false;
    for (Hidden& h : _hidden) {
        if (engine::ui::CanvasGroup* group = h.group.Get()) {
            group->SetAlpha(h.alpha);
            group->SetBlocksRaycasts(h.blocksRaycasts);
        }
    }
    _hidden.clear();
    for (auto& ref : _corners)
        if (CornerTapZone* corner = ref.Get()) corner->gameObject()->SetActive(false);
}

void DeveloperPanel::CornerTapped() {
    // Unscaled time keeps the tap window in real seconds at any game speed.
    const float now = engine::Time::unscaledTime();
    // All corners share this handler, so the two taps may land in different ones. Taps at 10.0 and
    // 10.8 restore the windows; after 10.0 and 11.5 the later tap starts a new pair, which a tap
    // at 12.0 completes.
    if (now - _lastCornerTap <= CornerTapWindow) {
        RestoreWindows();
        return;
    }
    _lastCornerTap = now;
}

void DeveloperPanel::Update() {
    if (!_fpsShown) return;
    _fpsTime += engine::Time::unscaledDeltaTime();
    ++_fpsFrames;
    if (_fpsTime < FpsInterval) return;
    if (engine::ui::Text* counter = _fpsCounter.Get())
        counter->SetText(std::to_string(std::lround(static_cast<float>(_fpsFrames) / _fpsTime)) + " FPS");
    _fpsTime = 0;
    _fpsFrames = 0;
}
