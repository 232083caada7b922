/*
 * Keeps typed values in memory and tracks whether they differ from durable storage. Setters and
 * deletions mark the store dirty; Save hands the map to the backend's Persist and clears the mark
 * only on success. A backend calls SetLoaded first and may call MergeStoredProgress from Persist,
 * which compares the stored lead with the one last seen here to tell another copy's progress from
 * its own.
 */
#include "engine/data/PrefStore.h"

#include <limits>

#include "engine/base/Log.h"

namespace engine {

template <typename T>
const T* PrefStore::FindAs(std::string_view key) const {
    // Null both for a missing key and for a value of another kind, so the getters treat the two
    // alike.
    const PrefValue* v = values_.Find(key);
    return v ? std::get_if<T>(v) : nullptr;
}

int PrefStore::GetInt(std::string_view key, int defaultValue) const {
    const int* v = FindAs<int>(key);
    return v ? *v : defaultValue;
}

float PrefStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* v = FindAs<float>(key);
    return v ? *v : defaultValue;
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* v = FindAs<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

// Marks the store dirty even when the new value equals the old one.
void PrefStore::Put(std::string_view key, PrefValue value) {
    values_.Set(key, std::move(value));
    dirty_ = true;
}

void PrefStore::SetInt(std::string_view key, int value) { Put(key, value); }
void PrefStore::SetFloat(std::string_view key, float value) { Put(key, value); }
void PrefStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

bool PrefStore::HasKey(std::string_view key) const { return values_.Find(key) != nullptr; }

void PrefStore::DeleteKey(std::string_view key) {
    // Deleting a key that is not there causes no write.
    if (values_.Erase(key)) dirty_ = true;
}

void PrefStore::DeleteAll() {
    // Checked before clearing. Unreadable entries count as well: a file holding nothing else must
    // still be rewritten.
    if (!values_.empty() || values_.keptCount() > 0) dirty_ = true;
    values_.Clear();
}

void PrefStore::SetLoaded(PrefValues values) {
    values_ = std::move(values);
    dirty_ = false;
    durableLead_ = LeadOf(values_);
}

void PrefStore::KeepFurthestProgress(ProgressKeys keys) {
    progress_ = std::move(keys);
    // Set right after the backend loaded: what is in memory is what storage held.
    if (!dirty_) durableLead_ = LeadOf(values_);
}

int PrefStore::LeadOf(const PrefValues& values) const {
    if (progress_.lead.empty()) return 0;
    const PrefValue* v = values.Find(progress_.lead);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    // A missing or non-int lead ranks lowest, so a larger stored number wins over it.
    return i ? *i : std::numeric_limits<int>::min();
}

void PrefStore::MergeStoredProgress(PrefValues& values, const PrefValues& stored) const {
    if (progress_.lead.empty()) return;
    // Example: last seen 5, ours 6, stored 8: the stored progress is taken. Last seen 8, ours
    // reset to 1, stored 8: nobody else wrote, so the reset stands.
    const int storedLead = LeadOf(stored);
    // Unchanged since we last saw it: our own values are the newer ones, even if smaller.
    if (storedLead == durableLead_ || storedLead <= LeadOf(values)) return;
    Log("PlayerPrefs: another copy of the game saved further progress (", progress_.lead, " ", storedLead,
        "); keeping it");
    // A key absent from the stored copy is erased here too, so followers never mix two copies'
    // progress.
    auto take = [&](const std::string& key) {
        if (const PrefValue* v = stored.Find(key))
            values.Set(key, *v);
        else
            values.Erase(key);
    };
    take(progress_.lead);
    for (const auto& key : progress_.followers) take(key);
}

void PrefStore::Notify(std::string text) {
    notice_.serial += 1;
    notice_.text = std::move(text);
}

bool PrefStore::Save() {
    // Nothing changed since the last good flush: the durable copy already matches.
    if (!dirty_) return true;
    if (!Persist(values_)) {
        // Only the first failure in a row raises a notice; a good save arms it again.
        if (!failing_) Notify(kSaveFailedNotice);
        failing_ = true;
        return false;
    }
    dirty_ = false;
    failing_ = false;
    // Read after Persist, which gets values_ by reference and may have merged a larger lead into
    // it.
    durableLead_ = LeadOf(values_);
    return true;
}

}  // namespace engine
