#include "engine/data/AssetDatabase.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/StaticState.h"
#include "engine/data/AssetRegistry.h"
#include "engine/data/JsonFieldReader.h"
#include "engine/data/Prefab.h"

namespace engine {
namespace {

std::unique_ptr<AssetDatabase>& CurrentDatabase() {
    static std::unique_ptr<AssetDatabase> db = std::make_unique<AssetDatabase>();
    return db;
}

}  // namespace

AssetDatabase::AssetDatabase(std::string contentRoot) : contentRoot_(std::move(contentRoot)) {}

AssetDatabase& AssetDatabase::Current() { return *CurrentDatabase(); }
void AssetDatabase::Reset(std::string contentRoot) { CurrentDatabase() = std::make_unique<AssetDatabase>(std::move(contentRoot)); }

namespace {
// Tests start with nothing loaded, from ./content.
const StaticStateReset kReset("AssetDatabase", [] { AssetDatabase::Reset(); });
}  // namespace

void AssetDatabase::SetContentRoot(std::string contentRoot) {
    contentRoot_ = std::move(contentRoot);
    cache_.clear();
}

std::string AssetDatabase::FullPath(const std::string& path) const {
    return (std::filesystem::path(contentRoot_) / path).string();
}

std::string AssetDatabase::Resolve(const std::string& path) const {
    std::string key = std::filesystem::path(path).lexically_normal().generic_string();
    std::error_code ec;
    if (std::filesystem::path(key).extension().empty() && !std::filesystem::is_regular_file(FullPath(key), ec))
        key += ".json";
    return key;
}

bool AssetDatabase::IsLoaded(const std::string& path) const { return cache_.count(Resolve(path)) > 0; }

std::string AssetDatabase::ReadText(const std::string& path) const {
    std::ifstream in(FullPath(path), std::ios::binary);
    if (!in) throw ContentError(path, "", "", "cannot open " + FullPath(path));
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

nlohmann::json AssetDatabase::ReadJson(const std::string& path) const {
    std::string text = ReadText(path);
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The parser's text says where: "at line 3, column 7: syntax error ...".
        std::string what = e.what();
        auto at = what.find("parse error ");
        throw ContentError(path, "", "", "JSON syntax error: " + (at == std::string::npos ? what : what.substr(at + 12)));
    }
}

std::string AssetDatabase::KindOf(const Asset& asset) {
    if (!asset.typeName().empty()) return asset.typeName();
    return DemangledTypeName(typeid(asset));
}

std::shared_ptr<Asset> AssetDatabase::LoadOrThrow(const std::string& path) {
    const std::string key = Resolve(path);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;

    const std::string extension = std::filesystem::path(key).extension().string();
    std::shared_ptr<Asset> asset;
    if (const auto* loader = AssetRegistry::FindFileLoader(extension)) {
        asset = (*loader)(FullPath(key), key);
        if (!asset) throw ContentError(key, "", "", "the " + extension + " loader returned nothing");
        asset->assetPath_ = key;
        cache_[key] = asset;
    } else if (extension == ".json") {
        asset = LoadJsonAsset(key);
    } else {
        throw ContentError(key, "", "", "no loader for \"" + extension + "\" files");
    }
    return asset;
}

std::shared_ptr<Asset> AssetDatabase::LoadJsonAsset(const std::string& key) {
    nlohmann::json json = ReadJson(key);
    if (!json.is_object())
        throw ContentError(key, "", "", "expected an object (a prefab, or a configuration asset with a \"type\")");

    auto typeIt = json.find("type");
    if (typeIt == json.end()) {
        auto prefab = std::make_shared<Prefab>(std::move(json));
        prefab->assetPath_ = key;
        cache_[key] = prefab;
        return prefab;
    }
    if (!typeIt->is_string()) throw ContentError(key, "", "type", "expected a type name, got " + typeIt->dump());
    const std::string type = typeIt->get<std::string>();
    std::shared_ptr<Asset> asset = AssetRegistry::Create(type);
    if (!asset) throw ContentError(key, "", "type", "unknown asset type \"" + type + "\"");
    asset->assetPath_ = key;
    asset->typeName_ = type;
    // In the cache while its fields load, so an asset may refer to itself (or a cycle of
    // assets to each other) and get the one shared object.
    cache_[key] = asset;
    try {
        JsonFieldReader::Context context{key, "", this, nullptr};
        JsonFieldReader::Read(json, context, type, {"type"}, [&](FieldVisitor& v) { asset->Reflect(v); });
        asset->OnAfterDeserialize();
    } catch (...) {
        cache_.erase(key);
        throw;
    }
    return asset;
}

}  // namespace engine
