#include "game/core/FloatDataValueSavable.h"

#include "engine/data/PlayerPrefs.h"

void FloatDataValueSavable::Load() {
    DataValueSavable::Load();
    _value = engine::PlayerPrefs::GetFloat(StoreKey(), 0.0f);
}

// Writes the store only; making it durable is the store's flush.
void FloatDataValueSavable::Save() { engine::PlayerPrefs::SetFloat(StoreKey(), _value); }
