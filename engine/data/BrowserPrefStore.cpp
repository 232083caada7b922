#ifdef __EMSCRIPTEN__
#include "engine/data/BrowserPrefStore.h"

#include <emscripten.h>

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/base/UtcStamp.h"

// Returns a malloc'd copy of the item, or null when it is absent or storage is unavailable.
EM_JS(char*, tubula_storage_get, (const char* key), {
    try {
        var v = window.localStorage.getItem(UTF8ToString(key));
        if (v === null) return 0;
        var n = lengthBytesUTF8(v) + 1;
        var p = _malloc(n);
        stringToUTF8(v, p, n);
        return p;
    } catch (e) {
        return 0;
    }
});

// 1 when stored; 0 when storage refused it (quota, private mode).
EM_JS(int, tubula_storage_set, (const char* key, const char* value), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});

namespace engine {

BrowserPrefStore::BrowserPrefStore() {
    char* raw = tubula_storage_get(kStorageKey);
    if (!raw) return;
    std::string text(raw);
    std::free(raw);
    std::string reason;
    if (auto values = PrefValues::Parse(text, reason)) {
        SetLoaded(std::move(*values));
        return;
    }
    std::string aside = std::string(kStorageKey) + ".corrupt-" + UtcStamp();
    tubula_storage_set(aside.c_str(), text.c_str());
    LogError("PlayerPrefs: the stored preferences are corrupt (", reason, "); kept them under ", aside,
             " and starting from defaults");
}

bool BrowserPrefStore::Persist(const PrefValues& values) {
    // localStorage replaces the item in one step, so no temporary copy is needed.
    if (tubula_storage_set(kStorageKey, values.ToText().c_str())) return true;
    LogError("PlayerPrefs: the browser refused to store the preferences; the previous ones are kept");
    return false;
}

}  // namespace engine
#endif
