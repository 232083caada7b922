#pragma once
// Gives every tube of the loaded level a pair of eyes that rides on its head: shut, except
// the selected tube's, which look towards its exit; two rolls when the tube bumps into
// something; gone once the tube is in its exit.
#include <map>
#include <memory>

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

class Eyes;
class LevelManager;
class Tube;
class TubeSelectionSystem;
namespace engine {
class Prefab;
class Transform;
}  // namespace engine

class TubeEyesShower : public engine::Component {
public:
    // The eyes of `tube`, or null (none made, or already removed).
    Eyes* EyesOf(const Tube* tube) const;
    int EyesCount() const { return static_cast<int>(_eyesByTubes.size()); }

    void SetUp(LevelManager* levelManager, TubeSelectionSystem* selection, std::shared_ptr<engine::Prefab> eyesTemplate,
               engine::Transform* parent);

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    struct TubeEyes {
        engine::Ref<Tube> tube;
        engine::Ref<Eyes> eyes;
        engine::Subscription collided, connected;
    };

    void Subscribe();
    void OnLevelLoaded();
    void OnTubeSelected(Tube* tube);
    void CloseAllEyes();
    void CreateEyes(Tube* tube);
    void RemoveEyes(const Tube* tube);
    void Place(Tube* tube, Eyes* eyes) const;

    engine::Ref<LevelManager> _levelManager;
    engine::Ref<TubeSelectionSystem> _tubeSelection;
    std::shared_ptr<engine::Prefab> _eyesTemplate;
    engine::Ref<engine::Transform> _parent;
    std::map<const Tube*, TubeEyes> _eyesByTubes;
    engine::Subscription _loaded, _selected, _deselected;
};
