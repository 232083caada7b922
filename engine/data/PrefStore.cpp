#include "engine/data/PrefStore.h"

namespace engine {

template <typename T>
const T* PrefStore::FindAs(std::string_view key) const {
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
    values_.Set(key, std::move(value));
    dirty_ = true;
}

void PrefStore::SetInt(std::string_view key, int value) { Put(key, value); }
void PrefStore::SetFloat(std::string_view key, float value) { Put(key, value); }
void PrefStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

bool PrefStore::HasKey(std::string_view key) const { return values_.Find(key) != nullptr; }

void PrefStore::DeleteKey(std::string_view key) {
    if (values_.Erase(key)) dirty_ = true;
}

void PrefStore::DeleteAll() {
    if (!values_.empty()) dirty_ = true;
    values_.Clear();
}

bool PrefStore::Save() {
    // Nothing changed since the last good flush: the durable copy already matches.
    if (!dirty_) return true;
    if (!Persist(values_)) return false;
    dirty_ = false;
    return true;
}

}  // namespace engine
