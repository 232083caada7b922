#pragma once
// The wallet: one coin balance for the whole process, read lazily from the preference store
// under "DataValue MoneyDataKey" and written back only by SaveMoneyData (the level flow and
// purchases decide when coins become durable).
#include <memory>

#include "engine/base/Event.h"
#include "game/core/IntDataValueSavable.h"

class MoneyHandler {
public:
    static constexpr const char* SaveKey = "MoneyDataKey";

    // The balance's stored value (Value() is the balance).
    static IntDataValueSavable& MoneyData();
    static int Balance() { return MoneyData().Value(); }

    // Adds a non-negative amount (the balance stops at the int maximum); raises OnValueAdded
    // then OnValueChanged. Does not save.
    // A negative amount throws ArgumentOutOfRangeException "ArgumentOutOfRange_BadAddedValue".
    static void AddMoney(int addedValue);
    // Removes the amount when the balance covers it (an equal balance does); raises
    // OnValueSubtracted then OnValueChanged and returns true. Does not save. A negative
    // amount throws "ArgumentOutOfRange_BadSubtractedValue".
    static bool TrySubtractMoney(int subtractValue);
    // Strictly more than `value`: an equal balance is not enough here.
    static bool HasEnoughMoney(int value);
    // Writes the balance to the preference store.
    static void SaveMoneyData();

    static engine::Event<int>& OnValueAdded();
    static engine::Event<int>& OnValueSubtracted();
    // Carries the new balance.
    static engine::Event<int>& OnValueChanged();

    // Forgets the cached balance and every listener (tests, through engine::ResetStaticState).
    static void ResetState();
};
