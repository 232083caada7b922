#include "engine/data/PlayerPrefs.h"

#include "engine/base/Exceptions.h"
#include "engine/base/StaticState.h"
#include "engine/data/MemoryPrefStore.h"
#include "engine/scene/Engine.h"
#ifdef __EMSCRIPTEN__
#include "engine/data/BrowserPrefStore.h"
#else
#include "engine/data/FilePrefStore.h"
#endif

namespace engine {
namespace {

// A function-local static is built on first use, so the store exists even when another file's
// static initializer asks for it. It is returned by reference so the setters can replace the
// pointer.
std::unique_ptr<PrefStore>& Current() {
    static std::unique_ptr<PrefStore> store = std::make_unique<MemoryPrefStore>();
    return store;
}

PrefMergeRules& Rules() {
    static PrefMergeRules rules;
    return rules;
}

void Install(std::unique_ptr<PrefStore> store) {
    store->SetMergeRules(Rules());
    Current() = std::move(store);
}

}  // namespace

PrefStore& PlayerPrefs::Store() { return *Current(); }

const PrefStore::Notice& PlayerPrefs::Notice() { return Store().notice(); }

void PlayerPrefs::SetMergeRules(PrefMergeRules rules) {
    Rules() = std::move(rules);
    Store().SetMergeRules(Rules());
}

std::unique_ptr<PrefStore> PlayerPrefs::SetStore(std::unique_ptr<PrefStore> store) {
    if (!store) throw ArgumentNullException("store");
    store->SetMergeRules(Rules());
    std::swap(Current(), store);
    return store;
}

void PlayerPrefs::Reset() { Install(std::make_unique<MemoryPrefStore>()); }

namespace {
// Tests start from an empty in-memory store.
const StaticStateReset kReset("PlayerPrefs", &PlayerPrefs::Reset);
}  // namespace

void PlayerPrefs::UsePlatformStore([[maybe_unused]] const std::string& dataDir) {
#ifdef __EMSCRIPTEN__
    Install(std::make_unique<BrowserPrefStore>());
#else
    Install(std::make_unique<FilePrefStore>(dataDir.empty() ? FilePrefStore::DefaultDirectory() : dataDir));
#endif
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
namespace {
// A purchase and the coins it cost reach the disk in the frame they happen.
void FlushIfDurableAtOnce(std::string_view key) {
    if (PlayerPrefs::Store().mergeRules().For(key).durableAtOnce) PlayerPrefs::SaveAtEndOfFrame();
}
}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
    FlushIfDurableAtOnce(key);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
    FlushIfDurableAtOnce(key);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
    FlushIfDurableAtOnce(key);
}
bool PlayerPrefs::HasKey(std::string_view key) { return Store().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
namespace {
bool gSavePending = false;  // a flush asked for this frame that has not happened yet

// Runs the one flush asked for during a frame, after the frame's handlers are done.
class EndOfFrameSave : public EngineSystem {
public:
    // Last of the frame: the save holds everything the frame changed.
    FrameSlot RunsAt() const override { return {FramePhase::EndOfFrame, 100}; }
    void EndOfFrame() override {
        if (gSavePending) PlayerPrefs::Save();
    }
};
}  // namespace

bool PlayerPrefs::Save() {
    // Cleared before the outcome is known: a failed flush is not repeated at each frame end, but
    // waits for the next request.
    gSavePending = false;  // this flush carries whatever was pending
    return Store().Save();
}

void PlayerPrefs::SaveAtEndOfFrame() {
    // Without an engine no frame end will come, so a pending flag would never be acted on.
    Engine* engine = Engine::TryCurrent();
    if (!engine) {
        Save();
        return;
    }
    gSavePending = true;
    engine->GetSystem<EndOfFrameSave>();
}

}  // namespace engine
