#pragma once
// What the asset database can make: configuration asset classes by type name (a JSON file's
// "type"), and loaders for other kinds of file by extension (".png" for the renderer).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/Asset.h"

namespace engine {

class AssetRegistry {
public:
    using Factory = std::function<std::unique_ptr<Asset>()>;
    // Reads the file at fullPath; throws ContentError when it cannot.
    using FileLoader = std::function<std::shared_ptr<Asset>(const std::string& fullPath, const std::string& assetPath)>;

    template <typename T>
    static void Register(const std::string& typeName) {
        static_assert(std::is_base_of_v<Asset, T>, "configuration assets derive from engine::Asset");
        Types()[typeName] = [] { return std::make_unique<T>(); };
    }
    static std::unique_ptr<Asset> Create(const std::string& typeName);  // null when unknown
    static bool Has(const std::string& typeName);
    static std::vector<std::string> Names();

    // Extension with its dot: ".png". A null loader removes the entry.
    static void RegisterFileLoader(const std::string& extension, FileLoader loader);
    static const FileLoader* FindFileLoader(const std::string& extension);

private:
    static std::map<std::string, Factory>& Types();
    static std::map<std::string, FileLoader>& FileLoaders();
};

// Registers a configuration asset class under its name at static-initialisation time:
//   TUBULA_REGISTER_ASSET(SkinDatabase)
#define TUBULA_REGISTER_ASSET(Type) TUBULA_REGISTER_ASSET_AS(Type, #Type)
#define TUBULA_REGISTER_ASSET_AS(Type, Name)                                   \
    namespace {                                                              \
    [[maybe_unused]] const bool tubulaAssetRegistered_##Type##_ =            \
        (::engine::AssetRegistry::Register<Type>(Name), true);               \
    }

}  // namespace engine
