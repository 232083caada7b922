#pragma once
// The worn skin, remembered under "SkinName". Every tube reads CurrentTubeSkin when it is
// created, so this component must exist before the first level is instantiated.
#include <memory>

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/tube/ITubeSkinProvider.h"

class SkinDatabase;
class TubeSkin;

class SkinSystem : public engine::Component, public ITubeSkinProvider {
public:
    static constexpr const char* SkinName = "SkinName";

    const std::shared_ptr<SkinDatabase>& Database() const { return _database; }
    const std::shared_ptr<TubeSkin>& CurrentTubeSkin() const override { return _currentSkinData; }
    // A different skin is worn from now on and its name stored; the same skin does nothing.
    void SetCurrentTubeSkin(std::shared_ptr<TubeSkin> skin);

    void SetDatabase(std::shared_ptr<SkinDatabase> database) { _database = std::move(database); }

    void Awake() override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    std::shared_ptr<SkinDatabase> _database;
    // The object of the scene's level manager; set in the scene, unused by the skin logic.
    engine::Ref<engine::GameObject> _levelManager;
    std::shared_ptr<TubeSkin> _currentSkinData;
};
