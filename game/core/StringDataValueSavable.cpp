#include "game/core/StringDataValueSavable.h"

#include "engine/data/PlayerPrefs.h"

void StringDataValueSavable::Load() {
    DataValueSavable::Load();
    _value = engine::PlayerPrefs::GetString(StoreKey(), "");
}

// Writes the store only; making it durable is the store's flush.
void StringDataValueSavable::Save() { engine::PlayerPrefs::SetString(StoreKey(), _value); }
