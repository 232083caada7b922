#pragma once
// The root of a level template: pairs every tube with its exit, answers the tubes' exit
// lookups and declares the level completed once every tube is connected.
#include <vector>

#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "game/tube/ITubeExitProvider.h"
#include "game/core/LevelProgress.h"
#include "game/core/TubeWithExit.h"

class Level : public engine::Component, public ITubeExitProvider {
public:
    engine::Event<> OnLevelLoaded;
    engine::Event<> OnLevelCompleted;
    engine::Event<> OnLevelLosing;
    engine::Event<LevelProgress> OnProgressUpdated;

    int Number() const { return _number; }
    // Values below 1 are ignored.
    void SetNumber(int number);
    // The listed tubes in pairing order (destroyed ones left out).
    std::vector<Tube*> Tubes() const;
    bool IsCompleted() const { return _isCompleted; }
    const std::vector<TubeWithExit>& TubesWithExits() const { return _tubesWithExits; }

    bool TryGetExit(const Tube* tube, TubeExit*& exit) const override;
    // Completes the level whatever its tubes' state (the skip path); once only.
    void Complete();

    void Awake() override;
    void Start() override;
    void Reflect(engine::FieldVisitor& v) override;

    // Code-built levels (tests, tools) add their pairs before the object wakes.
    void AddTubeWithExit(Tube* tube, TubeExit* exit);

private:
    void CheckCompletion();

    std::vector<TubeWithExit> _tubesWithExits;
    int _number = 0;
    std::vector<engine::Ref<Tube>> _tubes;
    std::vector<engine::Subscription> _connectedSubscriptions;
    bool _isCompleted = false;
};
