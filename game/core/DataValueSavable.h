#pragma once
// One stored value, read lazily from the preference store under "DataValue " + SaveKey and
// written back only when its owner calls Save(). Writing Value neither marks it loaded nor
// stores it: a write before the first read is lost at that read unless it was saved.
#include <string>
#include <utility>

#include "engine/base/Event.h"

template <typename T>
class DataValueSavable {
public:
    static constexpr const char* KeyPrefix = "DataValue ";

    explicit DataValueSavable(std::string saveKey) : SaveKey(std::move(saveKey)) {}
    virtual ~DataValueSavable() = default;

    engine::Event<T> OnChangeValue;

    const T& Value() {
        if (!_isLoaded) Load();
        return _value;
    }
    void SetValue(T v) {
        _value = std::move(v);
        OnChangeValue.Raise(_value);
    }

    virtual void Load() { _isLoaded = true; }
    virtual void Save() {}

    bool IsLoaded() const { return _isLoaded; }
    // The preference-store key of this value.
    std::string StoreKey() const { return KeyPrefix + SaveKey; }

protected:
    T _value{};

private:
    bool _isLoaded = false;

public:
    const std::string SaveKey;
};
