/*
 * Looks skins up by name and keeps ownership as integer preferences. Get writes as well as reads:
 * the skin it returns, matched or fallback, has its flag set in the same call, so it is no plain
 * query.
 */
#include "game/economy/SkinDatabase.h"

#include "engine/base/Log.h"
#include "engine/data/AssetRegistry.h"
#include "engine/base/FieldVisitor.h"
#include "engine/data/PlayerPrefs.h"
#include "game/tube/TubeSkin.h"

// Inside this class TubeSkin is the key prefix and hides the type, hence ::TubeSkin elsewhere. A
// skin "Red" gives "TubeSkinRedOpened".
std::string SkinDatabase::OpenedKey(const std::string& name) { return std::string(TubeSkin) + name + Opened; }

std::shared_ptr<::TubeSkin> SkinDatabase::Get(const std::string& name) {
    for (const auto& skin : _data) {
        if (skin && skin->Name() == name) {
            OpenSkin(skin->Name());
            return skin;
        }
    }
    if (_data.empty() || !_data.front()) {
        engine::LogError("SkinDatabase: the skin catalogue has no fallback skin (entry 0)");
        return nullptr;
    }
    OpenSkin(_data.front()->Name());
    return _data.front();
}

bool SkinDatabase::SkinWasOpened(const std::string& name) const { return engine::PlayerPrefs::GetInt(OpenedKey(name), 0) == 1; }
void SkinDatabase::OpenSkin(const std::string& name) { engine::PlayerPrefs::SetInt(OpenedKey(name), 1); }
void SkinDatabase::CloseSkin(const std::string& name) { engine::PlayerPrefs::SetInt(OpenedKey(name), 0); }

void SkinDatabase::Reflect(engine::FieldVisitor& v) { v.Field("_data", _data); }

TUBULA_REGISTER_ASSET(SkinDatabase)
