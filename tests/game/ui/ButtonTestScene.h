#pragma once
// A headless engine with an in-memory store, a 1080x1920 screen, one canvas and a recording
// haptics backend; buttons are built in code and pressed through the event system, the way
// a finger presses them.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/base/StaticState.h"
#include "engine/data/MemoryPrefStore.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/services/Haptics.h"
#include "engine/services/HapticsRecorder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

class ButtonTestScene : public ::testing::Test {
protected:
    ButtonTestScene() {
        engine::ResetStaticState();
        engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPrefStore>());
        engine::Camera::SetScreenSize(1080, 1920);
        haptics = static_cast<engine::HapticsRecorder*>(
            &engine::Haptics::SetBackend(std::make_unique<engine::HapticsRecorder>()));
        auto* rt = engine::ui::RectTransform::Create("Canvas");
        rt->gameObject()->AddComponent<engine::ui::Canvas>();
        rt->gameObject()->AddComponent<engine::ui::CanvasScaler>();
        canvas = rt;
    }
    ~ButtonTestScene() override {
        engine::PlayerPrefs::Reset();
        engine::ResetStaticState();
    }

    // A 200x200 button at (x, y) from the canvas centre: image, platform button and T.
    template <typename T>
    T* MakeButton(const std::string& name, engine::Vector2 at = {0, 0}, engine::Transform* parent = nullptr) {
        engine::ConstructionBatch batch;
        auto* rt = engine::ui::RectTransform::Create(name, parent ? parent : canvas->transform());
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->SetSizeDelta({200, 200});
        rt->SetAnchoredPosition(at);
        rt->gameObject()->AddComponent<engine::ui::Image>();
        rt->gameObject()->AddComponent<engine::ui::Button>();
        T* button = rt->gameObject()->template AddComponent<T>();
        batch.AddRoot(rt->gameObject());
        return button;
    }

    engine::Vector2 CentreOf(engine::Component* c) {
        engine::ui::Canvas::UpdateAllLayouts();
        return c->GetComponent<engine::ui::RectTransform>()->screenRect().center();
    }
    void Press(engine::Component* c) { engine::ui::EventSystem::current().PointerDown(0, CentreOf(c)); }
    void Release(engine::Component* c) { engine::ui::EventSystem::current().PointerUp(0, CentreOf(c)); }
    // A press and release within one frame, then the frame that plays the haptics.
    void Tap(engine::Component* c) {
        Press(c);
        Release(c);
        Step();
    }
    void Step(int frames = 1) { engine.RunFrames(frames); }

    engine::Engine engine;
    engine::ui::RectTransform* canvas = nullptr;
    engine::HapticsRecorder* haptics = nullptr;
};

}  // namespace uitest
