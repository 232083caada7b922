#pragma once
// The worn hat, remembered under "HatName" (absent: no hat), put on every tube head each
// time a level has loaded.
#include <memory>

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

class Hat;
class HatData;
class HatDatabase;
class LevelManager;

class HatSystem : public engine::Component {
public:
    static constexpr const char* HatName = "HatName";

    const std::shared_ptr<HatDatabase>& Database() const { return _database; }
    const std::shared_ptr<HatData>& CurrentHatData() const { return _currentHatData; }
    // A different hat is worn from now on and its name stored; the same hat does nothing.
    void SetCurrentHatData(std::shared_ptr<HatData> hat);
    // A fresh, unparented instance of the worn hat; null when no hat is worn.
    Hat* GetCurrentHat() const;

    // Set-up for code-built scenes, before the component is created (tests, tools).
    void SetUp(std::shared_ptr<HatDatabase> database, LevelManager* levelManager);

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    void ReadWornHat();
    void OnLevelLoaded();

    std::shared_ptr<HatDatabase> _database;
    engine::Ref<LevelManager> _levelManager;
    std::shared_ptr<HatData> _currentHatData;
    engine::Subscription _loaded;
};
