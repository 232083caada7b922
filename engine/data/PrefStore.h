#pragma once
// A preference store: int, float and string values by key, held in memory, made durable by
// Save(). Backends differ only in where Save() puts the values and where they come from.
// A Get of the wrong kind (GetInt on a string key) returns the default, as engines do.
//
// Two things reach the player rather than only the log: a save file that could not be read
// at start, and a save that failed. They come as a notice (a short line of text with a serial
// number) that the interface shows; the store never draws anything itself.
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/PrefValues.h"

namespace engine {

class PrefStore {
public:
    // Progress that two copies of the game (two windows, two tabs) may both be saving: the
    // lead key orders it (the player's level) and the others travel with it.
    struct ProgressKeys {
        std::string lead;
        std::vector<std::string> followers;
    };
    struct Notice {
        int serial = 0;  // 0: nothing to say yet; grows with every new notice
        std::string text;
    };
    static constexpr const char* kUnreadableNotice = "Your saved progress could not be read. Playing on without saving.";
    static constexpr const char* kSaveFailedNotice = "Your progress could not be saved.";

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

    // Before each write the backend looks at what is stored now: when another copy of the
    // game has stored a larger lead value since this one last loaded or saved, that copy's
    // progress keys are taken over, so neither copy undoes the other's progress.
    void KeepFurthestProgress(ProgressKeys keys);

    const Notice& notice() const { return notice_; }

    const PrefValues& values() const { return values_; }
    bool dirty() const { return dirty_; }

protected:
    PrefStore() = default;
    // What the backend found in durable storage at start; nothing is pending after it.
    void SetLoaded(PrefValues values);
    // The backend's durable write of the whole map; logs its own failures. It may merge
    // the stored progress into `values` first (MergeStoredProgress).
    virtual bool Persist(PrefValues& values) = 0;
    // Takes over `stored`'s progress keys when it holds progress another copy saved.
    void MergeStoredProgress(PrefValues& values, const PrefValues& stored) const;
    void Notify(std::string text);
    // Marks the store as failing already, so the next failed save adds no second notice.
    void SetFailing() { failing_ = true; }

private:
    template <typename T>
    const T* FindAs(std::string_view key) const;
    void Put(std::string_view key, PrefValue value);
    int LeadOf(const PrefValues& values) const;

    PrefValues values_;
    bool dirty_ = false;
    bool failing_ = false;
    ProgressKeys progress_;
    int durableLead_ = 0;  // the lead value this copy last read from or wrote to storage
    Notice notice_;
};

}  // namespace engine
