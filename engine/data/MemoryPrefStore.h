#pragma once
// The store tests and headless runs use: Save() keeps a snapshot in memory and counts flushes,
// so a test can see what a crash right now would keep.
#include "engine/data/PrefStore.h"

namespace engine {

class MemoryPrefStore : public PrefStore {
public:
    MemoryPrefStore() = default;
    explicit MemoryPrefStore(PrefValues initial) : saved_(initial) { SetLoaded(std::move(initial)); }

    // What the last successful Save() made durable.
    const PrefValues& saved() const { return saved_; }
    int saveCount() const { return saveCount_; }

protected:
    bool Persist() override {
        saved_ = Merged(&saved_);
        ++saveCount_;
        return true;
    }

private:
    PrefValues saved_;
    int saveCount_ = 0;
};

}  // namespace engine
