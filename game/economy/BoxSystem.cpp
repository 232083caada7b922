/*
 * Carries one hat box from its stored state through filling, claiming and replacement. Start
 * restores the box and may swap it for a new one; every 20 percent step writes to the box and then
 * saves it; a claim hands the hat to the database and the hat system before the next draw. Box
 * changes go through SetCurrentBox, which moves both subscriptions along, so listeners here follow
 * whichever box is current.
 */
#include "game/economy/BoxSystem.h"

#include "engine/base/Log.h"
#include "engine/base/FieldVisitor.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/economy/Box.h"
#include "game/economy/HatData.h"
#include "game/economy/HatDatabase.h"
#include "game/economy/HatSystem.h"

TUBULA_REGISTER_COMPONENT(BoxSystem)

namespace {
constexpr int kStep = 20;  // five won levels fill a box
}

void BoxSystem::SetUp(std::shared_ptr<HatDatabase> database, HatSystem* hatSystem) {
    _hatDatabase = std::move(database);
    _hatSystem.Reset(hatSystem);
}

void BoxSystem::Start() {
    // LoadData always leaves a box in place, which is why the test below uses _currentBox without
    // a null check.
    LoadData();
    HatSystem* hats = _hatSystem.Get();
    const std::shared_ptr<HatData> worn = hats ? hats->CurrentHatData() : nullptr;
    // A full box left unclaimed is forfeited; a box for the hat already worn starts over.
    if (_currentBox->UnlockedValue() == 100 || (worn && _currentBox->HatName() == worn->Name())) SetNextBox();
    // Raised after the possible swap, so listeners find the box that stays.
    Loaded.Raise();
}

void BoxSystem::OnDestroy() {
    _boxChanged.Reset();
    _boxUnlocked.Reset();
}

void BoxSystem::SetCurrentBox(std::shared_ptr<Box> box) {
    if (box == _currentBox) return;
    // Both subscriptions go first, so a replaced box can no longer raise events through this
    // component.
    _boxChanged.Reset();
    _boxUnlocked.Reset();
    _currentBox = std::move(box);
    if (!_currentBox) return;
    // The Box constructor has already raised its own events by now, so restoring or swapping a box
    // is silent here; only later writes are passed on.
    _boxChanged = _currentBox->Changed.Add([this] { CurrentBoxChanged.Raise(); });
    _boxUnlocked = _currentBox->Unlocked.Add([this] { BoxUnlocked.Raise(); });
}

void BoxSystem::LoadData() {
    if (engine::PlayerPrefs::HasKey(BoxHatName))
        SetCurrentBox(std::make_shared<Box>(engine::PlayerPrefs::GetString(BoxHatName),
                                            engine::PlayerPrefs::GetInt(BoxUnlockedValue, 0)));
    else
        SetCurrentBox(std::make_shared<Box>("Default", 0));
}

void BoxSystem::SetNextBox() {
    if (!_hatDatabase) {
        engine::LogError("BoxSystem: no hat database is set; the box keeps its hat");
        SetCurrentBox(std::make_shared<Box>(_currentBox ? _currentBox->HatName() : "Default", 0));
        return;
    }
    HatSystem* hats = _hatSystem.Get();
    const std::shared_ptr<HatData> worn = hats ? hats->CurrentHatData() : nullptr;
    std::shared_ptr<HatData> hat = _hatDatabase->GetRandom();
    // A draw that hits the worn hat is replaced by a search in catalogue order, which ends at
    // entry 0.
    if (hat && worn && hat->Name() == worn->Name()) hat = _hatDatabase->GetNextAfterOrDefault(hat->Name());
    SetCurrentBox(std::make_shared<Box>(hat ? hat->Name() : "Default", 0));
}

void BoxSystem::AddTwenty() {
    if (!_currentBox) LoadData();
    // A box at 80 reaches 100 here and raises BoxUnlocked, then CurrentBoxChanged, both before the
    // new value is saved.
    _currentBox->SetUnlockedValue(_currentBox->UnlockedValue() + kStep);
    SaveData();
}

void BoxSystem::OnLevelCompleted() { AddTwenty(); }
void BoxSystem::OnRewarded() { AddTwenty(); }

void BoxSystem::SaveData() {
    if (!_currentBox) return;
    engine::PlayerPrefs::SetString(BoxHatName, _currentBox->HatName());
    engine::PlayerPrefs::SetInt(BoxUnlockedValue, _currentBox->UnlockedValue());
}

void BoxSystem::ClaimBox() {
    if (!_currentBox) LoadData();
    if (_hatDatabase) {
        // Get answers an unknown name with entry 0, so the flag below is set under the name of the
        // hat found, not the name on the box.
        if (std::shared_ptr<HatData> hat = _hatDatabase->Get(_currentBox->HatName())) {
            _hatDatabase->OpenHat(hat->Name());
            if (HatSystem* hats = _hatSystem.Get()) hats->SetCurrentHatData(hat);
        }
    }
    // Drawn last, so the new ownership flag and the newly worn hat already count in the draw.
    SetNextBox();
}

void BoxSystem::Reflect(engine::FieldVisitor& v) {
    v.Field("_hatDatabase", _hatDatabase);
    v.Field("_hatSystem", _hatSystem);
}
