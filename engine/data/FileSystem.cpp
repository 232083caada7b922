/*
 * Fallbacks for a FileSystem that overrides no locking, unique naming or folder listing.
 */
#include "engine/data/FileSystem.h"

#include <atomic>

namespace engine {

std::unique_ptr<FileSystem::Lock> FileSystem::LockDirectory(const std::string&, std::string&) {
    // Not null: FilePrefStore::Persist takes a null lock as a failed save.
    return std::make_unique<Lock>();
}

std::string FileSystem::UniqueName(const std::string& base) {
    static std::atomic<unsigned> counter{0};
    return base + "-" + std::to_string(++counter);
}

std::vector<std::string> FileSystem::List(const std::string&) { return {}; }

}  // namespace engine
