#pragma once
// The web store: the whole map as one JSON text in the page's localStorage under
// "tubula.prefs". Storing an item replaces it in one step, so no write is ever torn. A text
// that does not parse is kept under "tubula.prefs.corrupt-<UTC time>" with an error line, and
// play goes on from defaults; storage that cannot be read at all is never written over.
// Two tabs share the item: each write first takes over the progress another tab stored
// (PrefStore::KeepFurthestProgress), so neither tab undoes the other. Web builds only.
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
    bool Persist(PrefValues& values) override;

private:
    bool readOnly_ = false;
};

}  // namespace engine
#endif
