#include "engine/data/PrefStore.h"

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

void PrefStore::Put(std::string_view key, PrefValue value) {
    // Writing back the value a key holds changes nothing to flush.
    if (const PrefValue* held = values_.Find(key); held && *held == value) return;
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
    base_ = values_;
    dirty_ = false;
}

const PrefValues& PrefStore::Merged(const PrefValues* stored) {
    if (stored)
        pending_ = rules_.Merge(values_, base_, *stored);
    else
        pending_ = {values_, values_};
    return pending_.stored;
}

bool PrefStore::FitsReadBound(std::size_t bytes, std::size_t bound, const std::string& where) {
    if (bytes <= bound) return true;
    LogError("PlayerPrefs: not saving ", where, ": it would take ", bytes, " bytes, more than the ", bound,
             " a start reads back; the last good save is kept");
    if (!failing_) Notify(kTooBigNotice);
    failing_ = true;
    return false;
}

void PrefStore::Notify(std::string text) {
    notice_.serial += 1;
    notice_.text = std::move(text);
}

bool PrefStore::Save() {
    // Nothing changed since the last good flush: the durable copy already matches.
    if (!dirty_) return true;
    pending_ = {values_, values_};
    if (!Persist()) {
        if (!failing_) Notify(kSaveFailedNotice);
        failing_ = true;
        return false;
    }
    values_ = std::move(pending_.memory);
    base_ = values_;
    pending_ = {};
    dirty_ = false;
    failing_ = false;
    return true;
}

}  // namespace engine
