/*
 * Runs one level's hints by index and records that the level was won. Init must come first: it
 * subscribes to the level, disables the parts and sets IsEnabled, without which EnablePart and the
 * animation start do nothing. EnablePart then moves the single part subscription to the chosen
 * hint, whose Completed is passed on as PartCompleted. A win stores the flag through PlayerPrefs,
 * and later Init calls for that level number return early.
 */
#include "game/tutorial/TutorialSystem.h"

#include "engine/base/Log.h"
#include "engine/base/FieldVisitor.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/core/Level.h"
#include "game/tutorial/TutorialPart.h"

namespace Tutorial {

TUBULA_REGISTER_COMPONENT(TutorialSystem)

void TutorialSystem::Reflect(engine::FieldVisitor& v) {
    v.Field("_level", _level);
    v.Field("_parts", _parts);
}

void TutorialSystem::SetUp(Level* level, std::vector<TutorialPart*> parts) {
    _level.Reset(level);
    _parts.clear();
    for (TutorialPart* part : parts) _parts.emplace_back(part);
}

void TutorialSystem::OnDestroy() {
    _levelCompleted.Reset();
    _partCompleted.Reset();
}

// 0 doubles as "no number", both for a missing level and for one whose number is 0; a win with it
// is not stored.
int TutorialSystem::LevelNumber() const {
    const Level* level = _level.Get();
    return level ? level->Number() : 0;
}

std::string TutorialSystem::Key() const { return CompletedKey + std::to_string(LevelNumber()); }

bool TutorialSystem::IsCompleted() const { return engine::PlayerPrefs::GetInt(Key(), 0) == 1; }

void TutorialSystem::SetCompleted(bool value) {
    engine::PlayerPrefs::SetInt(Key(), value ? 1 : 0);
}

TutorialPart* TutorialSystem::CurrentPart() const {
    if (CurrentPartIndex < 0 || CurrentPartIndex >= PartCount()) return nullptr;
    return _parts[static_cast<std::size_t>(CurrentPartIndex)].Get();
}

void TutorialSystem::Init() {
    // Returning here leaves IsEnabled as it was and adds no level listener, so a won level does
    // not raise Completed again through this call.
    if (IsCompleted()) return;
    if (Level* level = _level.Get())
        _levelCompleted = level->OnLevelCompleted.Add([this] { Level_OnLevelCompleted(); });
    for (auto& part : _parts)
        if (TutorialPart* p = part.Get()) p->Disable();
    IsEnabled = true;
}

void TutorialSystem::EnablePart(int index) {
    if (!IsEnabled) return;
    // Must run before the index changes, since it finds the part to switch off through
    // CurrentPartIndex. With 3 hints and index 2, EnableNextPart disables hint 2, warns, and
    // leaves index 3, for which CurrentPart is null.
    DisableCurrentPart();
    if (index < 0 || index >= PartCount())
        engine::LogWarning("Tutorial: level ", LevelNumber(), " has ", PartCount(), " hints; hint ", index,
                           " does not exist and nothing is shown");
    CurrentPartIndex = index;
    EnableCurrentPart();
}

void TutorialSystem::EnableCurrentPart() {
    if (!IsEnabled) return;
    TutorialPart* part = CurrentPart();
    if (!part) return;
    _partCompleted = part->Completed.Add([this] { PartCompleted.Raise(); });
    part->Enable();
}

// Unlike enabling, this does not check IsEnabled, so a shown hint can still be put away after
// Disable.
void TutorialSystem::DisableCurrentPart() {
    _partCompleted.Reset();
    if (TutorialPart* part = CurrentPart()) part->Disable();
}

void TutorialSystem::StartCurrentPartAnimation() {
    if (!IsEnabled) return;
    if (TutorialPart* part = CurrentPart()) part->StartAnimation();
}

void TutorialSystem::StopCurrentPartAnimation() {
    if (TutorialPart* part = CurrentPart()) part->StopAnimation();
}

void TutorialSystem::Level_OnLevelCompleted() {
    const int number = LevelNumber();
    if (number == 0) {
        // Said loudly but not thrown: the level's other listeners (the level manager among
        // them) must still hear of the win.
        engine::LogError("Tutorial: ", NumberNotSetMessage);
        return;
    }
    // Stored before the event is raised, so listeners of Completed already see IsCompleted as
    // true.
    SetCompleted(true);
    Completed.Raise();
}

}  // namespace Tutorial
