#include "game/core/IntDataValueSavable.h"

#include "engine/data/PlayerPrefs.h"

void IntDataValueSavable::Load() {
    DataValueSavable::Load();
    _value = engine::PlayerPrefs::GetInt(StoreKey(), 0);
}

// Writes the store only; making it durable is the store's flush.
void IntDataValueSavable::Save() { engine::PlayerPrefs::SetInt(StoreKey(), _value); }
