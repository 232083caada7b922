#pragma once
// The shop's preview stand: the selected good's model in its own colours when owned, tinted
// grey and a little transparent when not; hats turn on the stand, skins stand still. A
// purchase bursts particles over it for four seconds. The model takes the stand's layer, which
// only the stand's own camera draws, and is scaled to fill `_fitSize` (width across, height;
// 0: as it comes) resting on the stand.
#include <memory>
#include <string>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/time/Coroutine.h"

class StandTurntable;
namespace engine {
class GameObject;
class ParticleSystem;
class Prefab;
class Renderer;
class Transform;
}  // namespace engine

class ShopModelViewer : public engine::Component {
public:
    void SetModel(const std::shared_ptr<engine::Prefab>& model, bool visibility, bool shouldRotateOnStand);
    void SetVisibility(bool value);
    void FireParticles();

    engine::GameObject* CurrentModel() const { return _currentModel.Get(); }
    engine::Renderer* CurrentRenderer() const { return _currentOutlineModelRenderer.Get(); }
    engine::Transform* Stand() const { return _parent.Get(); }
    const engine::Color& OutlineColor() const { return _outlineColor; }
    // The current model's own colour (its material's as it came), shown while owned.
    const engine::Color& ModelColor() const { return _modelColor; }
    void SetFitSize(const engine::Vector2& widthAndHeight) { _fitSize = widthAndHeight; }

    void Reflect(engine::FieldVisitor& v) override;

private:
    engine::Coroutine StopParticlesLater();
    void FitOnStand(engine::GameObject* model, const engine::Transform& stand) const;

    engine::Ref<engine::Transform> _parent;
    engine::Ref<engine::ParticleSystem> _particleSystem;
    engine::Color _outlineColor{0.5f, 0.5f, 0.5f, 0.95f};
    engine::Vector2 _fitSize{0, 0};
    engine::Color _modelColor{1, 1, 1, 1};
    std::string _modelShader = "Lit";
    engine::Ref<engine::GameObject> _currentModel;
    engine::Ref<engine::Renderer> _currentOutlineModelRenderer;
    engine::CoroutineHandle _particleStop;
};
