#pragma once
// The web store: the whole map as one JSON text in the page's localStorage under
// "tubula.prefs". A text that does not parse is kept under "tubula.prefs.corrupt-<UTC time>"
// with an error line, and play goes on from defaults. Web builds only.
#ifdef __EMSCRIPTEN__
#include <string>

#include "engine/data/PrefStore.h"

namespace engine {

class BrowserPrefStore : public PrefStore {
public:
    static constexpr const char* kStorageKey = "tubula.prefs";

    BrowserPrefStore();

protected:
    bool Persist(const PrefValues& values) override;
};

}  // namespace engine
#endif
