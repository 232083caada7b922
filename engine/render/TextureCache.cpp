/*
 * Maps full file paths to weak references, so the cache shares textures without keeping them
 * alive.
 */
#include "engine/render/TextureCache.h"

#include <map>
#include <memory>

#include "engine/base/Log.h"
#include "engine/data/AssetDatabase.h"

namespace engine {

TexturePtr TextureCache::Get(const std::string& contentPath) {
    if (contentPath.empty()) return nullptr;
    // Keyed by the full path, so switching content folders never hands out a stale image.
    static std::map<std::string, std::weak_ptr<Texture2D>> cache;
    std::string full;
    try {
        full = AssetDatabase::Current().FullPath(contentPath);
    } catch (const ContentError& e) {
        LogError("Texture2D: ", e.what(), "; using the magenta fallback");
        return Texture2D::MissingTexture();
    }
    if (auto it = cache.find(full); it != cache.end())
        if (auto texture = it->second.lock()) return texture;
    // Each load sweeps out dead entries, so the map doesn't grow with every path ever used.
    std::erase_if(cache, [](const auto& entry) { return entry.second.expired(); });
    // A file that fails to load still yields a checker, which is cached like any other texture
    // until its last holder lets go.
    TexturePtr texture = Texture2D::Load(full);
    texture->SetName(contentPath);
    cache[std::move(full)] = texture;
    return texture;
}

}  // namespace engine
