/*
 * Connects a shop entry to the skin system: the skin's name serves as the key both for asking
 * whether it is open and for opening it. The skin system is looked up in the scene on each call,
 * so the asset holds no pointer to a scene object.
 */
#include "game/shop/SkinShopItemData.h"

#include "engine/base/Log.h"
#include "engine/data/AssetRegistry.h"
#include "engine/base/FieldVisitor.h"
#include "engine/data/Prefab.h"
#include "engine/scene/Engine.h"
#include "game/economy/SkinDatabase.h"
#include "game/economy/SkinSystem.h"
#include "game/tube/TubeSkin.h"

TUBULA_REGISTER_ASSET(SkinShopItemData)

namespace {
// Name returns a reference, so the fallback must outlive the call.
const std::string NoName;

SkinSystem* FindSkinSystem() {
    engine::Engine* e = engine::Engine::TryCurrent();
    return e ? e->FindObjectOfType<SkinSystem>() : nullptr;
}
}  // namespace

const std::string& SkinShopItemData::Name() const { return _skinData ? _skinData->Name() : NoName; }

bool SkinShopItemData::IsPurchasedExternaly() const {
    SkinSystem* skins = FindSkinSystem();
    // With no skin system, database or skin, the entry counts as not owned.
    if (!skins || !skins->Database() || !_skinData) return false;
    return skins->Database()->SkinWasOpened(Name());
}

void SkinShopItemData::OnPurchase() {
    SkinSystem* skins = FindSkinSystem();
    if (!skins || !skins->Database() || !_skinData) {
        engine::LogError("SkinShopItemData: no skin system in the scene; \"", Name(), "\" cannot be worn");
        return;
    }
    // The skin is opened before it is worn; selecting an owned skin in the shop repeats both
    // steps.
    skins->Database()->OpenSkin(Name());
    skins->SetCurrentTubeSkin(_skinData);
}

void SkinShopItemData::Set(std::shared_ptr<TubeSkin> skin, std::string icon, std::shared_ptr<engine::Prefab> model) {
    _skinData = std::move(skin);
    _icon = std::move(icon);
    _model = std::move(model);
}

void SkinShopItemData::Reflect(engine::FieldVisitor& v) {
    v.Field("_skinData", _skinData);
    v.Field("_icon", _icon);
    v.Field("_model", _model);
}
