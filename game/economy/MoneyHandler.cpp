/*
 * Holds the coin balance and its three events in one object, which W builds on first use and again
 * after a reset. Amounts are checked before anything changes, and the new balance is written
 * before the events are raised, so listeners already read it. Storing it is a separate step.
 */
#include "game/economy/MoneyHandler.h"

#include <limits>

#include "engine/base/Exceptions.h"
#include "engine/base/StaticState.h"

namespace {

// Balance and listeners share one lifetime: a reset drops both, and references obtained from
// MoneyData or the event getters end with them.
struct Wallet {
    IntDataValueSavable moneyData{MoneyHandler::SaveKey};
    engine::Event<int> added;
    engine::Event<int> subtracted;
    engine::Event<int> changed;
};

// A static inside a function is built at the first call, so the order of static initialisation
// across files does not matter.
std::unique_ptr<Wallet>& State() {
    static std::unique_ptr<Wallet> wallet;
    return wallet;
}

Wallet& W() {
    auto& w = State();
    if (!w) w = std::make_unique<Wallet>();
    return *w;
}

const engine::StaticStateReset kReset("MoneyHandler", &MoneyHandler::ResetState);

}  // namespace

IntDataValueSavable& MoneyHandler::MoneyData() { return W().moneyData; }

void MoneyHandler::AddMoney(int addedValue) {
    if (addedValue < 0) throw engine::ArgumentOutOfRangeException("addedValue", "ArgumentOutOfRange_BadAddedValue");
    Wallet& w = W();
    // A wallet at the top of the int range stays there instead of wrapping to a debt.
    const int current = w.moneyData.Value();
    // Comparing with the maximum minus the amount avoids computing a sum that overflows. With a
    // 32-bit int and 10 added, 2147483640 is above 2147483637, so the balance becomes 2147483647.
    const int balance = current > std::numeric_limits<int>::max() - addedValue ? std::numeric_limits<int>::max()
                                                                               : current + addedValue;
    w.moneyData.SetValue(balance);
    // Carries the amount asked for, even when the cap let in less.
    w.added.Raise(addedValue);
    w.changed.Raise(balance);
}

bool MoneyHandler::TrySubtractMoney(int subtractValue) {
    if (subtractValue < 0)
        throw engine::ArgumentOutOfRangeException("subtractValue", "ArgumentOutOfRange_BadSubtractedValue");
    Wallet& w = W();
    if (w.moneyData.Value() < subtractValue) return false;
    const int balance = w.moneyData.Value() - subtractValue;
    w.moneyData.SetValue(balance);
    w.subtracted.Raise(subtractValue);
    w.changed.Raise(balance);
    return true;
}

bool MoneyHandler::HasEnoughMoney(int value) { return W().moneyData.Value() > value; }

void MoneyHandler::SaveMoneyData() {
    Wallet& w = W();
    // A balance never read would save the zero it was born with over the stored one.
    w.moneyData.Value();
    w.moneyData.Save();
}

engine::Event<int>& MoneyHandler::OnValueAdded() { return W().added; }
engine::Event<int>& MoneyHandler::OnValueSubtracted() { return W().subtracted; }
engine::Event<int>& MoneyHandler::OnValueChanged() { return W().changed; }

void MoneyHandler::ResetState() { State().reset(); }
