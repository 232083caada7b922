/*
 * Ties a shop item to the hat economy. Name and model come from the hat asset, while ownership is
 * read from and written to the database of the HatSystem found in the scene, so no purchase flag
 * is kept here. The system is looked up on every call.
 */
#include "game/shop/HatShopItemData.h"

#include "engine/base/Log.h"
#include "engine/data/AssetRegistry.h"
#include "engine/base/FieldVisitor.h"
#include "engine/scene/Engine.h"
#include "game/economy/HatData.h"
#include "game/economy/HatDatabase.h"
#include "game/economy/HatSystem.h"

TUBULA_REGISTER_ASSET(HatShopItemData)

namespace {
// Name() returns a reference, so the case without a hat needs a string that outlives the call.
const std::string NoName;

HatSystem* FindHatSystem() {
    engine::Engine* e = engine::Engine::TryCurrent();
    return e ? e->FindObjectOfType<HatSystem>() : nullptr;
}
}  // namespace

const std::string& HatShopItemData::Name() const { return _hatData ? _hatData->Name() : NoName; }

std::shared_ptr<engine::Prefab> HatShopItemData::Model() const { return _hatData ? _hatData->Template() : nullptr; }

bool HatShopItemData::IsPurchasedExternaly() const {
    HatSystem* hats = FindHatSystem();
    if (!hats || !hats->Database() || !_hatData) return false;
    return hats->Database()->HatWasOpened(Name());
}

void HatShopItemData::OnPurchase() {
    HatSystem* hats = FindHatSystem();
    // If any piece is missing, neither ownership nor the worn hat changes.
    if (!hats || !hats->Database() || !_hatData) {
        engine::LogError("HatShopItemData: no hat system in the scene; \"", Name(), "\" cannot be worn");
        return;
    }
    hats->Database()->OpenHat(Name());
    hats->SetCurrentHatData(_hatData);
}

void HatShopItemData::Set(std::shared_ptr<HatData> hat, std::string icon) {
    _hatData = std::move(hat);
    _icon = std::move(icon);
}

void HatShopItemData::Reflect(engine::FieldVisitor& v) {
    v.Field("_hatData", _hatData);
    v.Field("_icon", _icon);
}
