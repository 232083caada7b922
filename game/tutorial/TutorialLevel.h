#pragma once
// Base of the five tutorial scripts. When the level is created it starts the script (OnAwake)
// unless the level's tutorial is already completed. The pointer router tells it of claimed
// drags, which stop the current hint, and of every release, which starts it again (only while
// the tutorial runs).
#include <string>

#include "engine/base/Ref.h"
#include "game/input/TutorialPointerListener.h"

namespace engine {
class Collider;
}

namespace Tutorial {

class MyTrigger;
class TutorialSystem;

class TutorialLevel : public TutorialPointerListener {
public:
    static constexpr const char* Stage1 = "_stage_1";
    static constexpr const char* Stage2 = "_stage_2";
    static constexpr const char* Stage3 = "_stage_3";
    static constexpr const char* Stage4 = "_stage_4";

    const std::string& LevelName() const { return _levelName; }
    TutorialSystem* System() const { return TutorialSystem_.Get(); }

    void Awake() override;
    void OnPointerDown(engine::ui::PointerEventData&) override {}
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;
    void Reflect(engine::FieldVisitor& v) override;

protected:
    virtual void OnAwake() {}
    // Reports a step ("_stage_1" ... "_stage_4") of this level to analytics, once per install.
    void Report(const char* stage) const;
    // Enables or disables the whole tutorial (the parts stay as they are).
    void SetTutorialEnabled(bool enabled) const;
    static bool IsTubeHead(engine::Collider* collider);
    static void Deactivate(MyTrigger* trigger);
    static void Activate(MyTrigger* trigger);

    std::string _levelName;
    engine::Ref<TutorialSystem> TutorialSystem_;
};

}  // namespace Tutorial
