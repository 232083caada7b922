/*
 * Keeps a renderer's material list and its registration with the render world. Each material has a
 * matching flag in owned_ telling whether it is a private copy, so the two vectors must stay the
 * same length. Assigning shared materials clears the flags, and materials() makes copies where
 * they are unset.
 */
#include "engine/render/Renderer.h"

#include "engine/render/RenderWorld.h"
#include "engine/scene/Engine.h"

namespace engine {

const MaterialPtr& Renderer::sharedMaterial() const {
    // The result is a reference, so the empty case needs a null pointer that outlives the call.
    static const MaterialPtr none;
    return materials_.empty() ? none : materials_[0];
}

void Renderer::SetSharedMaterial(MaterialPtr m) {
    if (materials_.empty()) {
        materials_.push_back(std::move(m));
        owned_.push_back(false);
    } else {
        materials_[0] = std::move(m);
        owned_[0] = false;
    }
}

void Renderer::SetSharedMaterials(std::vector<MaterialPtr> m) {
    materials_ = std::move(m);
    owned_.assign(materials_.size(), false);
}

const MaterialPtr& Renderer::material() {
    materials();
    return sharedMaterial();
}

const std::vector<MaterialPtr>& Renderer::materials() {
    if (materials_.empty()) SetSharedMaterial(std::make_shared<Material>());
    for (std::size_t i = 0; i < materials_.size(); ++i) {
        if (owned_[i]) continue;
        // A null slot gets a fresh default material, so callers can edit every entry returned.
        auto copy = materials_[i] ? std::make_shared<Material>(*materials_[i]) : std::make_shared<Material>();
        copy->SetName(copy->name() + " (Instance)");
        materials_[i] = std::move(copy);
        owned_[i] = true;
    }
    return materials_;
}

void Renderer::Reflect(FieldVisitor& v) {
    const std::size_t before = materialSlots_.size();
    v.Field("materials", materialSlots_);
    bool read = materialSlots_.size() != before;
    // ConsumeRead stands on the left of the || so that it runs for every slot, leaving no flag
    // pending for a later pass.
    for (auto& slot : materialSlots_) read = slot.ConsumeRead() || read;
    // Replacing the list discards private copies, so it happens only when content supplied slots.
    if (read) {
        std::vector<MaterialPtr> list;
        for (const auto& slot : materialSlots_) list.push_back(slot.material());
        SetSharedMaterials(std::move(list));
    }
    v.Field("castShadows", castShadows_);
    v.Field("sortingOrder", sortingOrder_);
}

void Renderer::OnEnable() {
    world_ = &Engine::Current().GetSystem<RenderWorld>();
    world_->Add(this);
}

void Renderer::OnDisable() {
    if (world_) world_->Remove(this);
    world_ = nullptr;
}

}  // namespace engine
