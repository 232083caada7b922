#include "game/shop/ShopModelViewer.h"

#include <algorithm>

#include "engine/base/FieldVisitor.h"
#include "engine/data/Instantiate.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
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
// The box around everything the object and its children draw; false when they draw nothing.
bool DrawnBounds(engine::GameObject* go, engine::Bounds& out) {
    bool any = false;
    for (engine::Renderer* r : go->GetComponentsInChildren<engine::Renderer>()) {
        engine::Bounds b;
        if (!r->GetWorldBounds(b)) continue;
        if (any)
            out.Encapsulate(b);
        else
            out = b;
        any = true;
    }
    return any;
}
}  // namespace

void ShopModelViewer::FitOnStand(engine::GameObject* model, const engine::Transform& stand) const {
    if (_fitSize.x <= 0 || _fitSize.y <= 0) return;
    engine::Bounds box;
    if (!DrawnBounds(model, box)) return;
    const engine::Vector3 size = box.size();
    const float across = std::max(size.x, size.z);
    if (across <= 0 || size.y <= 0) return;
    // Skins and hats come in their own sizes: every good fills the same frame, standing on
    // the stand's origin and centred on its axis.
    const float scale = std::min(_fitSize.x / across, _fitSize.y / size.y);
    engine::Transform* t = model->transform();
    t->SetLocalScale(t->localScale() * scale);
    DrawnBounds(model, box);
    const engine::Vector3 base = stand.position();
    const engine::Vector3 centre = box.center();
    t->SetPosition(t->position() + engine::Vector3(base.x - centre.x, base.y - box.min.y, base.z - centre.z));
}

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
    FitOnStand(instance, *stand);
    _currentModel.Reset(instance);
    _currentOutlineModelRenderer.Reset(FirstMeshRenderer(instance));
    engine::Renderer* renderer = _currentOutlineModelRenderer.Get();
    const engine::Material* own = renderer ? renderer->sharedMaterial().get() : nullptr;
    _modelColor = own ? own->color() : engine::Color{1, 1, 1, 1};
    _modelShader = own ? own->shaderName() : std::string("Lit");
    SetVisibility(visibility);
}

void ShopModelViewer::SetVisibility(bool value) {
    if (!_currentModel) return;
    engine::Renderer* renderer = _currentOutlineModelRenderer.Get();
    if (!renderer || !renderer->material()) return;
    // Owned, the model shows its own colour: plain white would wash out a good coloured by
    // its material (a hat, a skin's tint) rather than by its texture.
    engine::Material& material = *renderer->material();
    material.SetColor(value ? _modelColor : _outlineColor);
    // The tint's opacity shows only through a blended variant of the model's shader.
    material.SetShaderName(_modelShader);
    if (!value && _outlineColor.a < 1 && !material.isTransparent()) material.SetShaderName(_modelShader + "/Transparent");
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
    v.Field("_fitSize", _fitSize);
}
