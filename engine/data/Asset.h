#pragma once
// Something loaded once from content and shared: a prefab, a configuration asset (catalogue,
// skin, colour table), or a resource another layer knows how to read (texture, sound).
// Configuration assets derive from Asset, name their fields in Reflect and are registered by
// type name so a file's "type" can create them (TUBULA_REGISTER_ASSET in AssetRegistry.h).
#include <string>

namespace engine {

class FieldVisitor;

class Asset {
public:
    virtual ~Asset() = default;

    // The path inside the content folder it was loaded from ("skins/zebra.json").
    const std::string& assetPath() const { return assetPath_; }
    // The registered type name ("TubeSkin"); empty for assets that are not configuration.
    const std::string& typeName() const { return typeName_; }

    virtual void Reflect(FieldVisitor&) {}
    // Runs once the fields are read, before anyone else sees the asset.
    virtual void OnAfterDeserialize() {}
    // A catalogue answers true: an entry of one of its lists whose asset cannot be loaded is
    // reported and left null, so one broken file does not take the whole catalogue down.
    virtual bool SkipsBrokenEntries() const { return false; }

private:
    friend class AssetDatabase;
    std::string assetPath_;
    std::string typeName_;
};

}  // namespace engine
