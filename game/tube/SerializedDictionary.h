#pragma once
// A dictionary that content can hold: stored as two parallel lists, keyData and valueData,
// and rebuilt from them after loading (a repeated key keeps the later value; surplus entries
// of the longer list are ignored).
#include <algorithm>
#include <map>
#include <vector>

#include "engine/base/FieldVisitor.h"

template <typename TKey, typename TValue>
class SerializedDictionary : public std::map<TKey, TValue> {
public:
    std::vector<TKey> keyData;
    std::vector<TValue> valueData;

    // Before saving: the lists mirror the dictionary in its enumeration order.
    void OnBeforeSerialize() {
        keyData.clear();
        valueData.clear();
        for (const auto& [key, value] : *this) {
            keyData.push_back(key);
            valueData.push_back(value);
        }
    }
    // After loading: the dictionary is rebuilt from the lists.
    void OnAfterDeserialize() {
        this->clear();
        const auto n = std::min(keyData.size(), valueData.size());
        for (std::size_t i = 0; i < n; ++i) (*this)[keyData[i]] = valueData[i];
    }

    void Reflect(engine::FieldVisitor& v) {
        v.Field("keyData", keyData);
        v.Field("valueData", valueData);
    }
};
