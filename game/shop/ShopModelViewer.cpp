#include "game/shop/ShopModelViewer.h"

#include "engine/base/FieldVisitor.h"
#include "engine/data/Instantiate.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/shop/StandTurntable.h"

TUBULA_REGISTER_COMPONENT(ShopModelViewer)

namespace {
engine::MeshRenderer* FirstMeshRenderer(engine::GameObject* go) {
    if (!go) return nullptr;
    if (auto* r = go->GetComponent<engine::MeshRenderer>()) return r;
    for (int i = 0; i < go->transform()->childCount(); ++i)
        if (auto* r = FirstMeshRenderer(go->transform()->GetChild(i)->gameObject())) return r;
    return nullptr;
}

// The model takes the stand's layer: only the stand's camera draws that layer.
void SetLayerRecursively(engine::GameObject* go, int layer) {
    go->SetLayer(layer);
    for (int i = 0; i < go->transform()->childCount(); ++i)
        SetLayerRecursively(go->transform()->GetChild(i)->gameObject(), layer);
}
}  // namespace

void ShopModelViewer::SetModel(const std::shared_ptr<engine::Prefab>& model, bool visibility, bool shouldRotateOnStand) {
    if (auto* old = _currentModel.Get()) engine::Object::Destroy(old);
    _currentModel.Reset();
    _currentOutlineModelRenderer.Reset();
    engine::Transform* stand = _parent ? _parent.Get() : transform();
    if (auto* turntable = stand->gameObject()->GetComponent<StandTurntable>()) {
        turntable->SetEnabled(shouldRotateOnStand);
        if (!shouldRotateOnStand) stand->SetRotation(engine::math::Identity);
    }
    if (!model) return;
    engine::GameObject* instance = engine::Instantiate(model, stand);
    if (!instance) return;
    SetLayerRecursively(instance, stand->gameObject()->layer());
    _currentModel.Reset(instance);
    _currentOutlineModelRenderer.Reset(FirstMeshRenderer(instance));
    SetVisibility(visibility);
}

void ShopModelViewer::SetVisibility(bool value) {
    if (!_currentModel) return;
    engine::Renderer* renderer = _currentOutlineModelRenderer.Get();
    if (!renderer || !renderer->material()) return;
    renderer->material()->SetColor(value ? engine::Color{1, 1, 1, 1} : _outlineColor);
}

void ShopModelViewer::FireParticles() {
    engine::ParticleSystem* particles = _particleSystem.Get();
    if (!particles) return;
    particles->gameObject()->SetActive(true);
    particles->Play();
    if (_particleStop) StopCoroutine(_particleStop);
    _particleStop = StartCoroutine(StopParticlesLater());
}

engine::Coroutine ShopModelViewer::StopParticlesLater() {
    for (int i = 0; i < 4; ++i) co_await engine::WaitForSeconds{1.0f};
    if (auto* particles = _particleSystem.Get()) particles->Stop();
}

void ShopModelViewer::Reflect(engine::FieldVisitor& v) {
    v.Field("_parent", _parent);
    v.Field("_particleSystem", _particleSystem);
    v.Field("_outlineColor", _outlineColor);
}
