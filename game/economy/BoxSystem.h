#pragma once
// Owns the current hat box and its storage ("BoxHatName", "BoxUnlockedValue"). Each won
// level, and each watched reward on the victory screen, adds 20 percent; a full box is
// claimed (the hat becomes owned and worn) or forfeited, and a box for another hat starts.
#include <memory>

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

class Box;
class HatDatabase;
class HatSystem;

class BoxSystem : public engine::Component {
public:
    static constexpr const char* BoxHatName = "BoxHatName";
    static constexpr const char* BoxUnlockedValue = "BoxUnlockedValue";

    engine::Event<> Loaded;
    engine::Event<> CurrentBoxChanged;
    engine::Event<> BoxUnlocked;

    Box* CurrentBox() const { return _currentBox.get(); }

    // Each adds 20 percent and saves.
    void OnLevelCompleted();
    void OnRewarded();
    // The box's hat becomes owned and worn; a new box starts (saved with the next 20 percent).
    void ClaimBox();
    // A new box at 0 for a random hat, never the worn one; not saved here.
    void SetNextBox();
    void SaveData();
    void LoadData();

    void SetUp(std::shared_ptr<HatDatabase> database, HatSystem* hatSystem);

    // Loads the stored box, replaces it if it is full or promised to the worn hat, then Loaded.
    void Start() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    void SetCurrentBox(std::shared_ptr<Box> box);
    void AddTwenty();

    std::shared_ptr<HatDatabase> _hatDatabase;
    engine::Ref<HatSystem> _hatSystem;
    std::shared_ptr<Box> _currentBox;
    engine::Subscription _boxChanged, _boxUnlocked;
};
