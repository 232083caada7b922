#pragma once
// The web store: the whole map as one JSON text in the page's localStorage under
// "tubula.prefs". Storing an item replaces it in one step, so no write is ever torn. A text
// that does not parse is kept under "tubula.prefs.corrupt-<UTC time>" with an error line, and
// play goes on from defaults; when storage refuses that copy, or cannot be read at all, the
// item is never written over this run (a notice says so). One tab plays at a time (the page's
// tab hand-over); each write still merges with what is stored (PrefMergeRules). A text
// bigger than a start reads back is never written. Web builds only.
#ifdef __EMSCRIPTEN__
#include <string>

#include "engine/data/PrefStore.h"

namespace engine {

class BrowserPrefStore : public PrefStore {
public:
    static constexpr const char* kStorageKey = "tubula.prefs";
    static constexpr std::size_t kMaxTextBytes = 4u << 20;

    BrowserPrefStore();

protected:
    bool Persist() override;

private:
    bool readOnly_ = false;
};

}  // namespace engine
#endif
