#pragma once
// A preference store: int, float and string values by key, held in memory, made durable by
// Save(). Backends differ only in where Save() puts the values and where they come from.
// A Get of the wrong kind (GetInt on a string key) returns the default, as engines do.
//
// Three things reach the player rather than only the log: a save file that could not be read
// at start, a save that failed, and one that was not written because a start could not read
// it back (bigger than the read bound). They come as a notice (a short line of text with a serial
// number) that the interface shows; the store never draws anything itself.
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/PrefMergeRules.h"
#include "engine/data/PrefValues.h"

namespace engine {

class PrefStore {
public:
    struct Notice {
        int serial = 0;  // 0: nothing to say yet; grows with every new notice
        std::string text;
    };
    static constexpr const char* kUnreadableNotice = "Your saved progress could not be read. Playing on without saving.";
    static constexpr const char* kSaveFailedNotice = "Your progress could not be saved.";
    static constexpr const char* kTooBigNotice = "Your progress is too big to save. The last good save is kept.";

    virtual ~PrefStore() = default;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every value to durable storage at once. A failure is logged and returns false;
    // the values stay in memory and the next Save tries again. The first failure after a
    // good save (or after start) also raises the player notice.
    bool Save();

    // Before each write the backend looks at what is stored now and merges this copy's
    // changes into it by these rules, so two copies of the game never undo each other.
    void SetMergeRules(PrefMergeRules rules) { rules_ = std::move(rules); }
    const PrefMergeRules& mergeRules() const { return rules_; }

    const Notice& notice() const { return notice_; }

    const PrefValues& values() const { return values_; }
    bool dirty() const { return dirty_; }

protected:
    PrefStore() = default;
    // What the backend found in durable storage at start; nothing is pending after it.
    void SetLoaded(PrefValues values);
    // The backend's durable write; logs its own failures. It reads what is stored now (under
    // its lock, if it has one) and writes what Merged gives for it.
    virtual bool Persist() = 0;
    // What to write over `stored` (null: nothing readable is stored, so this copy's values
    // as they are). What this copy holds in memory follows once Persist succeeds.
    const PrefValues& Merged(const PrefValues* stored);
    // False, logged and told once, when a text of `bytes` would be more than the read bound:
    // a file the next start refuses is worse than the last good one.
    bool FitsReadBound(std::size_t bytes, std::size_t bound, const std::string& where);
    void Notify(std::string text);
    // Marks the store as failing already, so the next failed save adds no second notice.
    void SetFailing() { failing_ = true; }

private:
    template <typename T>
    const T* FindAs(std::string_view key) const;
    void Put(std::string_view key, PrefValue value);

    PrefValues values_;
    PrefValues base_;  // what this copy last read from or wrote to storage (its own view)
    PrefMergeRules::Result pending_;
    bool dirty_ = false;
    bool failing_ = false;
    PrefMergeRules rules_;
    Notice notice_;
};

}  // namespace engine
