/*
 * Keeps two process-wide tables, one from type name to factory and one from file extension to
 * loader. Registering a name or extension again replaces the earlier entry, and lookups of unknown
 * ones give null.
 */
#include "engine/data/AssetRegistry.h"

namespace engine {

// Constructed on first call, because TUBULA_REGISTER_ASSET registers during static initialisation,
// whose order across files is not fixed.
std::map<std::string, AssetRegistry::Factory>& AssetRegistry::Types() {
    static std::map<std::string, Factory> types;
    return types;
}

std::map<std::string, AssetRegistry::FileLoader>& AssetRegistry::FileLoaders() {
    static std::map<std::string, FileLoader> loaders;
    return loaders;
}

std::unique_ptr<Asset> AssetRegistry::Create(const std::string& typeName) {
    auto it = Types().find(typeName);
    return it == Types().end() ? nullptr : it->second();
}

bool AssetRegistry::Has(const std::string& typeName) { return Types().count(typeName) > 0; }

std::vector<std::string> AssetRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [name, factory] : Types()) names.push_back(name);
    return names;
}

void AssetRegistry::RegisterFileLoader(const std::string& extension, FileLoader loader) {
    if (loader)
        FileLoaders()[extension] = std::move(loader);
    else
        FileLoaders().erase(extension);
}

// The pointer leads into the map: adding other extensions leaves it valid, removing this one does
// not.
const AssetRegistry::FileLoader* AssetRegistry::FindFileLoader(const std::string& extension) {
    auto it = FileLoaders().find(extension);
    return it == FileLoaders().end() ? nullptr : &it->second;
}

}  // namespace engine
