#pragma once
// The hints of one tutorial level, shown one at a time as its script asks, and the level's
// completion flag ("Completed" + level number): once the level has been won with the
// tutorial running, the tutorial never starts on that level number again.
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

class Level;

namespace Tutorial {

class TutorialPart;

class TutorialSystem : public engine::Component {
public:
    static constexpr const char* CompletedKey = "Completed";
    static constexpr const char* NumberNotSetMessage = "Номер уровня не был инициализирован.";

    // The level was completed while this tutorial ran (it was not completed before).
    engine::Event<> Completed;
    // The current part reported completion (one of its triggers was tapped).
    engine::Event<> PartCompleted;

    bool IsEnabled = false;
    int CurrentPartIndex = 0;

    bool IsCompleted() const;
    int PartCount() const { return static_cast<int>(_parts.size()); }
    // Null when the index is outside the parts (the level data lists fewer than asked for).
    TutorialPart* CurrentPart() const;
    int LevelNumber() const;

    void Init();
    void Enable() { IsEnabled = true; }
    void Disable() { IsEnabled = false; }
    void EnablePart(int index);
    void EnableNextPart() { EnablePart(CurrentPartIndex + 1); }
    void EnableCurrentPart();
    void DisableCurrentPart();
    void StartCurrentPartAnimation();
    void StopCurrentPartAnimation();

    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& v) override;
    // Set-up for code-built levels (tests), before the tutorial is used.
    void SetUp(Level* level, std::vector<TutorialPart*> parts);

private:
    std::string Key() const;
    void SetCompleted(bool value);
    void Level_OnLevelCompleted();

    engine::Ref<Level> _level;
    std::vector<engine::Ref<TutorialPart>> _parts;
    engine::Subscription _levelCompleted;
    engine::Subscription _partCompleted;
};

}  // namespace Tutorial
