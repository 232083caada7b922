#pragma once
// The game's preference store, one per process. Until the host installs a durable store
// (UsePlatformStore) it is an in-memory one, so tests and tools never touch the player's
// files. Tests swap in their own store with SetStore and put a fresh one back with Reset.
#include <memory>
#include <string>
#include <string_view>

#include "engine/data/PrefStore.h"

namespace engine {

class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Flushes every value to durable storage now (and with it any flush asked for at the end
    // of the frame); false (and an error line) when that failed.
    static bool Save();
    // Flushes once at the end of the current frame, however often it is asked for within
    // it, so that values written for one event land together (at once when no engine runs).
    static void SaveAtEndOfFrame();

    // What the player should be told about saving (an unreadable file, a failed save).
    static const PrefStore::Notice& Notice();
    // Sets the merge rules (PrefMergeRules) of this store and of every store installed
    // later. A write to a key whose rule makes it durable at once is flushed at the end of
    // its frame (SaveAtEndOfFrame).
    static void SetMergeRules(PrefMergeRules rules);

    static PrefStore& Store();
    // Installs `store` (never null) and returns the previous one.
    static std::unique_ptr<PrefStore> SetStore(std::unique_ptr<PrefStore> store);
    // A fresh, empty in-memory store.
    static void Reset();
    // The durable store of this platform: the browser's storage on the web, otherwise
    // prefs.json in `dataDir` (FilePrefStore::DefaultDirectory() when empty).
    static void UsePlatformStore(const std::string& dataDir = {});
};

}  // namespace engine
