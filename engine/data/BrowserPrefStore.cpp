#ifdef __EMSCRIPTEN__
#include "engine/data/BrowserPrefStore.h"

#include <emscripten.h>

#include <cstdlib>
#include <optional>

#include "engine/base/Log.h"
#include "engine/base/UtcStamp.h"

// Returns a malloc'd copy of the item, or null when it is absent; *failed is set to 1 when
// storage could not be read (disabled, private mode, a security error).
EM_JS(char*, tubula_storage_get, (const char* key, int* failed), {
    try {
        var v = window.localStorage.getItem(UTF8ToString(key));
        if (v === null) return 0;
        var n = lengthBytesUTF8(v) + 1;
        var p = _malloc(n);
        stringToUTF8(v, p, n);
        return p;
    } catch (e) {
        HEAP32[failed >> 2] = 1;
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
namespace {

enum class Stored { Absent, Text, Unreadable };

Stored ReadItem(std::string& text) {
    int failed = 0;
    char* raw = tubula_storage_get(BrowserPrefStore::kStorageKey, &failed);
    if (failed) return Stored::Unreadable;
    if (!raw) return Stored::Absent;
    text.assign(raw);
    std::free(raw);
    return text.size() > BrowserPrefStore::kMaxTextBytes ? Stored::Unreadable : Stored::Text;
}

}  // namespace

BrowserPrefStore::BrowserPrefStore() {
    std::string text;
    switch (ReadItem(text)) {
        case Stored::Absent:
            return;
        case Stored::Unreadable:
            readOnly_ = true;
            LogError("PlayerPrefs: the stored preferences cannot be read; playing on from defaults and saving nothing "
                     "over them this run");
            Notify(kUnreadableNotice);
            SetFailing();
            return;
        case Stored::Text:
            break;
    }
    std::string reason;
    std::vector<std::string> problems;
    if (auto values = PrefValues::Parse(text, reason, &problems)) {
        for (const auto& p : problems) LogWarning("PlayerPrefs: ", kStorageKey, ": ", p);
        SetLoaded(std::move(*values));
        return;
    }
    std::string aside = std::string(kStorageKey) + ".corrupt-" + UtcStamp();
    if (tubula_storage_set(aside.c_str(), text.c_str())) {
        LogError("PlayerPrefs: the stored preferences are corrupt (", reason, "); kept them under ", aside,
                 " and starting from defaults");
        return;
    }
    // No copy was kept (storage full): the original is the only one left, so it stays.
    readOnly_ = true;
    LogError("PlayerPrefs: the stored preferences are corrupt (", reason, ") and the browser refused to keep a copy under ",
             aside, "; playing on from defaults and saving nothing over them this run");
    Notify(kUnreadableNotice);
    SetFailing();
}

bool BrowserPrefStore::Persist() {
    if (readOnly_) return false;
    // Another tab may have stored since we last did (before the hand-over); its changes are
    // not ours to undo.
    std::string stored, ignored;
    std::optional<PrefValues> current;
    if (ReadItem(stored) == Stored::Text) current = PrefValues::Parse(stored, ignored);
    const std::string text = Merged(current ? &*current : nullptr).ToText();
    if (!FitsReadBound(text.size(), kMaxTextBytes, kStorageKey)) return false;
    // localStorage replaces the item in one step, so no temporary copy is needed.
    if (tubula_storage_set(kStorageKey, text.c_str())) return true;
    LogError("PlayerPrefs: the browser refused to store the preferences; the previous ones are kept");
    return false;
}

}  // namespace engine
#endif
