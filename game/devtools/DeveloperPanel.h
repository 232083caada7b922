#pragma once
// The hidden developer panel, opened by holding the settings button for five seconds: every
// catalogue level as a button (the choice is stored in Statistics.CurrentLevelNumber and
// loaded), a level-number button that plays the next catalogue entry, a frame-rate counter
// remembered under "showFpsCounterKey", the game-speed, tube-speed and joystick-colour
// controls, and a button that hides every window until two quick taps in a screen corner.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

class JoystickColorChanger;
class LevelManager;
class MyButton;
class SettingButton;
class CornerTapZone;
namespace engine {
class Prefab;
class Transform;
}
namespace engine::ui {
class CanvasGroup;
class Text;
}

class DeveloperPanel : public engine::Component {
public:
    static constexpr const char* ShowFpsCounterKey = "showFpsCounterKey";
    // Two corner taps this close together bring the windows back.
    static constexpr float CornerTapWindow = 1.0f;
    // The frame-rate figure is refreshed this often (real seconds).
    static constexpr float FpsInterval = 0.5f;

    bool IsOpen() const { return _isOpen; }
    bool WindowsHidden() const { return _windowsHidden; }
    bool FpsCounterShown() const { return _fpsShown; }
    int LevelButtonCount() const { return static_cast<int>(_levelButtons.size()); }

    void Open();
    void Close();
    // Stores the catalogue index and loads that level.
    void ChooseLevel(int index);
    void PlayNextLevel();
    void ToggleFpsCounter();
    void HideWindows();
    void RestoreWindows();
    void CornerTapped();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    void BuildLevelList();
    void Refresh();
    void ShowPanel(bool open);

    engine::Ref<SettingButton> _settingButton;
    engine::Ref<LevelManager> _levelManager;
    engine::Ref<engine::ui::CanvasGroup> _panel;
    engine::Ref<MyButton> _closeButton;
    engine::Ref<engine::Transform> _levelList;
    std::shared_ptr<engine::Prefab> _levelButtonTemplate;
    engine::Ref<MyButton> _levelNumberButton;
    engine::Ref<engine::ui::Text> _levelNumberText;
    engine::Ref<MyButton> _fpsButton;
    engine::Ref<engine::ui::Text> _fpsButtonText;
    engine::Ref<engine::ui::Text> _fpsCounter;
    engine::Ref<JoystickColorChanger> _joystickColorChanger;
    std::vector<engine::Ref<MyButton>> _colorButtons;
    engine::Ref<MyButton> _hideButton;
    std::vector<engine::Ref<engine::ui::CanvasGroup>> _hiddenGroups;
    std::vector<engine::Ref<CornerTapZone>> _corners;

    struct Hidden {
        engine::Ref<engine::ui::CanvasGroup> group;
        float alpha = 1;
        bool blocksRaycasts = true;
    };
    std::vector<Hidden> _hidden;
    std::vector<engine::Ref<MyButton>> _levelButtons;
    std::vector<engine::Subscription> _subscriptions;
    bool _isOpen = false;
    bool _windowsHidden = false;
    bool _fpsShown = false;
    float _lastCornerTap = -1e9f;
    float _fpsTime = 0;
    int _fpsFrames = 0;
};
