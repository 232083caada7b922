#include "engine/data/AssetDatabase.h"

#include <filesystem>

#include "engine/base/StaticState.h"
#include "engine/data/AssetRegistry.h"
#include "engine/data/JsonFieldReader.h"
#include "engine/data/JsonParser.h"
#include "engine/data/NativeFileSystem.h"
#include "engine/data/Prefab.h"

namespace engine {
namespace {

// Built on first use, so static initialisers in other files may already call Current or Reset.
std::unique_ptr<AssetDatabase>& CurrentDatabase() {
    static std::unique_ptr<AssetDatabase> db = std::make_unique<AssetDatabase>();
    return db;
}

}  // namespace

AssetDatabase::AssetDatabase(std::string contentRoot) : contentRoot_(std::move(contentRoot)) {}

AssetDatabase& AssetDatabase::Current() { return *CurrentDatabase(); }
// Destroys the previous database, so a reference kept from Current() dangles afterwards; assets
// still held by a shared_ptr live on.
void AssetDatabase::Reset(std::string contentRoot) { CurrentDatabase() = std::make_unique<AssetDatabase>(std::move(contentRoot)); }

namespace {
// Tests start with nothing loaded, from ./content.
const StaticStateReset kReset("AssetDatabase", [] { AssetDatabase::Reset(); });
}  // namespace

void AssetDatabase::SetContentRoot(std::string contentRoot) {
    contentRoot_ = std::move(contentRoot);
    // Keys are relative to the root, so under the new root an old entry could answer for a
    // different file.
    cache_.clear();
}

// Works on the text alone and never looks at the disk: "skins/./a/../zebra.json" becomes
// "skins/zebra.json" whether or not the file exists. Throws ContentError for what it refuses, so
// callers get a usable key or no result.
std::string AssetDatabase::Confine(const std::string& path) {
    auto refuse = [&](const std::string& why) -> std::string {
        throw ContentError(path.find('\0') == std::string::npos ? path : "<content path>", "", "", why);
    };
    if (path.empty()) return refuse("an empty content path");
    if (path.find('\0') != std::string::npos) return refuse("a content path with a NUL character");
    const std::filesystem::path p(path);
    if (p.has_root_name() || p.has_root_directory())
        return refuse("an absolute path; content is read only from inside the content folder");
    std::string key = p.lexically_normal().generic_string();
    // "a/../b" stays inside and is just another spelling of "b"; "../b" climbs out.
    if (key == ".." || key.rfind("../", 0) == 0)
        return refuse("a path that climbs out with \"..\"; content is read only from inside the content folder");
    // Normalising turns "skins/." into "skins/" and "skins/.." into ".", so both forms have to be
    // tested.
    if (key.empty() || key == "." || key.back() == '/') return refuse("names a folder, not a file");
    return key;
}

std::string AssetDatabase::FullPath(const std::string& path) const {
    namespace fs = std::filesystem;
    const fs::path full = fs::path(contentRoot_) / Confine(path);
    // The spelling stays inside; a link on the way (a file or a folder) must too.
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(contentRoot_.empty() ? fs::path(".") : fs::path(contentRoot_), ec);
    const fs::path real = ec ? fs::path() : fs::weakly_canonical(full, ec);
    const fs::path rel = ec ? fs::path("..") : real.lexically_relative(root);
    if (rel.empty() || *rel.begin() == "..")
        throw ContentError(path, "", "", "a path that leads out of the content folder (through a link); content is read "
                                         "only from inside the content folder");
    return full.string();
}

// A file that really has no extension wins over its ".json" namesake. Otherwise
// "Resources/ColorSource" and "Resources/ColorSource.json" end as the same key and share one
// asset.
std::string AssetDatabase::Resolve(const std::string& path) const {
    std::string key = Confine(path);
    std::error_code ec;
    if (std::filesystem::path(key).extension().empty() && !std::filesystem::is_regular_file(FullPath(key), ec))
        key += ".json";
    return key;
}

bool AssetDatabase::IsLoaded(const std::string& path) const {
    try {
        return cache_.count(Resolve(path)) > 0;
    } catch (const ContentError&) {
        // A path that Confine refuses can't have been loaded, so the question gets an answer and
        // not an exception.
        return false;
    }
}

// Opens fullPath but reports errors under shown, the path the caller asked for. Failed leaves the
// switch to reach the final throw, which adds the file system's own error text.
std::string AssetDatabase::ReadFileText(const std::string& fullPath, const std::string& shown, std::size_t maxBytes) {
    std::string text, error;
    switch (NativeFileSystem::Instance().Read(fullPath, text, error, maxBytes)) {
        case FileSystem::ReadResult::Ok:
            return text;
        case FileSystem::ReadResult::Missing:
            throw ContentError(shown, "", "", "cannot open " + fullPath);
        case FileSystem::ReadResult::Failed:
            break;
    }
    throw ContentError(shown, "", "", "cannot read it: " + error);
}

std::string AssetDatabase::ReadText(const std::string& path) const { return ReadFileText(FullPath(path), path); }

nlohmann::json AssetDatabase::ParseJson(std::string_view text, const std::string& file) {
    JsonParser::Result parsed = JsonParser::Parse(text, kMaxJsonDepth);
    switch (parsed.failure) {
        case JsonParser::Failure::None:
            return std::move(parsed.value);
        case JsonParser::Failure::Syntax:
            throw ContentError(file, "", "", "JSON syntax error: " + parsed.detail);
        case JsonParser::Failure::Value:
            throw ContentError(file, "", "", "JSON error: " + parsed.detail);
        case JsonParser::Failure::TooDeep:
            break;
    }
    throw ContentError(file, "", "", parsed.detail);
}

nlohmann::json AssetDatabase::ReadJson(const std::string& path) const { return ParseJson(ReadText(path), path); }

// typeName_ is set only for JSON assets with a "type"; prefabs and assets from file loaders fall
// back to their C++ type.
std::string AssetDatabase::KindOf(const Asset& asset) {
    if (!asset.typeName().empty()) return asset.typeName();
    return ReadableTypeName(typeid(asset));
}

std::shared_ptr<Asset> AssetDatabase::LoadOrThrow(const std::string& path) {
    const std::string key = Resolve(path);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;

    const std::string extension = std::filesystem::path(key).extension().string();
    std::shared_ptr<Asset> asset;
    // Registered loaders are asked first, so one registered for ".json" would take the place of
    // LoadJsonAsset.
    if (const auto* loader = AssetRegistry::FindFileLoader(extension)) {
        // The loader reads the file itself; what it may read is checked here, once.
        const std::string full = FullPath(key);
        std::error_code ec;
        if (!std::filesystem::exists(full, ec)) throw ContentError(key, "", "", "cannot open " + full);
        if (!std::filesystem::is_regular_file(full, ec)) throw ContentError(key, "", "", "is not a regular file");
        if (auto size = std::filesystem::file_size(full, ec); ec || size > kMaxFileBytes)
            throw ContentError(key, "", "", "is more than the " + std::to_string(kMaxFileBytes) + " bytes a content file may have");
        try {
            asset = (*loader)(full, key);
        } catch (const nlohmann::json::exception& e) {
            // Converted because Load catches only ContentError; a JSON exception would pass
            // straight through it.
            throw ContentError(key, "", "", std::string("JSON error: ") + e.what());
        }
        if (!asset) throw ContentError(key, "", "", "the " + extension + " loader returned nothing");
        asset->assetPath_ = key;
        // Stored only once the loader has succeeded, so this branch has nothing to undo on
        // failure. LoadJsonAsset stores typed assets early and must erase them.
        cache_[key] = asset;
    } else if (extension == ".json") {
        asset = LoadJsonAsset(key);
    } else {
        throw ContentError(key, "", "", "no loader for \"" + extension + "\" files");
    }
    return asset;
}

// Expects a key already resolved by LoadOrThrow and a cache without it, since it looks up neither.
std::shared_ptr<Asset> AssetDatabase::LoadJsonAsset(const std::string& key) {
    nlohmann::json json = ReadJson(key);
    if (!json.is_object())
        throw ContentError(key, "", "", "expected an object (a prefab, or a configuration asset with a \"type\")");

    auto typeIt = json.find("type");
    if (typeIt == json.end()) {
        // The whole document moves into the prefab, so json and typeIt must not be used after
        // this.
        auto prefab = std::make_shared<Prefab>(std::move(json));
        prefab->assetPath_ = key;
        cache_[key] = prefab;
        return prefab;
    }
    if (!typeIt->is_string()) throw ContentError(key, "", "type", "expected a type name, got " + typeIt->dump());
    const std::string type = typeIt->get<std::string>();
    std::shared_ptr<Asset> asset = AssetRegistry::Create(type);
    if (!asset) throw ContentError(key, "", "type", "unknown asset type \"" + type + "\"");
    // Set before the fields are read, so Reflect and OnAfterDeserialize can already use the
    // asset's path and type name.
    asset->assetPath_ = key;
    asset->typeName_ = type;
    // In the cache while its fields load, so an asset may refer to itself (or a cycle of
    // assets to each other) and get the one shared object.
    cache_[key] = asset;
    try {
        JsonFieldReader::Context context{key, "", this, nullptr, asset->SkipsBrokenEntries()};
        JsonFieldReader::Read(json, context, type, {"type"}, [&](FieldVisitor& v) { asset->Reflect(v); });
        asset->OnAfterDeserialize();
    } catch (const nlohmann::json::exception& e) {
        cache_.erase(key);
        throw ContentError(key, "", type, std::string("JSON error: ") + e.what());
    } catch (...) {
        // Takes the half-read asset out again; otherwise the next LoadOrThrow would find it and
        // return it as if it were complete.
        cache_.erase(key);
        throw;
    }
    return asset;
}

}  // namespace engine
