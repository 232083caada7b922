#pragma once
// The level counters. Every read goes to the preference store; every write stores the value
// and flushes the whole store at once, so anything else pending becomes durable with it.
class Statistics {
public:
    // The number shown to the player; 1 on a fresh install.
    static int PlayerLevel();
    static void SetPlayerLevel(int value);
    // Zero-based catalogue index of the level to load next; 0 on a fresh install.
    static int CurrentLevelNumber();
    static void SetCurrentLevelNumber(int value);
    // A run that starts at catalogue entry `index` (a replay): the index to load, and a shown
    // number of at least index + 1, so the title names the level that loads (a later loop's
    // higher number stays).
    static void StartAtCatalogueIndex(int index);
    // True only when the stored integer is exactly 1.
    static bool AllLevelsCompleted();
    static void SetAllLevelsCompleted(bool value);
};
