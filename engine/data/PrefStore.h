#pragma once
// A preference store: int, float and string values by key, held in memory, made durable by
// Save(). Backends differ only in where Save() puts the values and where they come from.
// A Get of the wrong kind (GetInt on a string key) returns the default, as engines do.
#include <string>
#include <string_view>

#include "engine/data/PrefValues.h"

namespace engine {

class PrefStore {
public:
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
    // the values stay in memory and the next Save tries again.
    bool Save();

    const PrefValues& values() const { return values_; }
    bool dirty() const { return dirty_; }

protected:
    PrefStore() = default;
    // What the backend found in durable storage at start; nothing is pending after it.
    void SetLoaded(PrefValues values) {
        values_ = std::move(values);
        dirty_ = false;
    }
    // The backend's durable write of the whole map; logs its own failures.
    virtual bool Persist(const PrefValues& values) = 0;

private:
    template <typename T>
    const T* FindAs(std::string_view key) const;
    void Put(std::string_view key, PrefValue value);

    PrefValues values_;
    bool dirty_ = false;
};

}  // namespace engine
