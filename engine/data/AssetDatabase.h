#pragma once
// Loads content assets by path inside the content folder, each once, and shares them.
// A ".json" file is a configuration asset when it has a "type" (a class registered with
// TUBULA_REGISTER_ASSET) and a prefab otherwise; other extensions go to the loaders other
// layers register (AssetRegistry::RegisterFileLoader). A path without an extension that
// names no file is tried with ".json", so "Resources/ColorSource" finds its asset.
//
// Load<T> returns null and logs the ContentError when the asset is missing or bad; code that
// wants the error itself calls LoadOrThrow.
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/data/Asset.h"
#include "engine/data/ContentError.h"
#include "engine/base/FieldVisitor.h"

namespace engine {

class AssetDatabase {
public:
    explicit AssetDatabase(std::string contentRoot = "content");

    // The process's database; Reset gives a fresh one (empty cache) over contentRoot.
    static AssetDatabase& Current();
    static void Reset(std::string contentRoot = "content");

    const std::string& contentRoot() const { return contentRoot_; }
    // Also forgets every loaded asset.
    void SetContentRoot(std::string contentRoot);

    template <typename T>
    std::shared_ptr<T> Load(const std::string& path);
    std::shared_ptr<Asset> LoadOrThrow(const std::string& path);
    template <typename T>
    std::shared_ptr<T> LoadOrThrow(const std::string& path);

    bool IsLoaded(const std::string& path) const;
    std::size_t loadedCount() const { return cache_.size(); }
    void Clear() { cache_.clear(); }

    // The file's text and parsed JSON; ContentError when missing or not JSON.
    std::string ReadText(const std::string& path) const;
    nlohmann::json ReadJson(const std::string& path) const;
    std::string FullPath(const std::string& path) const;
    // The content path a reference means: normalised, with ".json" added when needed.
    std::string Resolve(const std::string& path) const;

    // "TubeSkin" for a configuration asset, "Prefab", or the C++ type name.
    static std::string KindOf(const Asset& asset);

private:
    std::shared_ptr<Asset> LoadJsonAsset(const std::string& key);

    std::string contentRoot_;
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> cache_;
};

template <typename T>
std::shared_ptr<T> AssetDatabase::LoadOrThrow(const std::string& path) {
    auto asset = LoadOrThrow(path);
    auto typed = std::dynamic_pointer_cast<T>(asset);
    if (!typed) throw ContentError(Resolve(path), "", "", "is a " + KindOf(*asset) + ", not a " + TypeNameOf<T>());
    return typed;
}

template <typename T>
std::shared_ptr<T> AssetDatabase::Load(const std::string& path) {
    try {
        return LoadOrThrow<T>(path);
    } catch (const ContentError& e) {
        LogError(e.what());
        return nullptr;
    }
}

}  // namespace engine
