#pragma once
// A drawn level proven solvable by the tools' solver, away from the game: the desktop runs it
// in a child process of itself (tubula --prove-level FILE), the page in a worker running the
// same program. Both report in lines, which the game's side reads back into a progress:
//
//   proof tubes N       the level has N tubes (N! orders at most, without obstacle moves)
//   proof order         one order played
//   proof solved        a way through was found
//   proof no-way        none was
//   proof failed: WHY   the level could not be read or played
//   proof daily CODE    the day's puzzle (MakeDailyLevel): the level code of its text
#include <functional>
#include <string>

#include "game/share/LevelProver.h"

namespace tubula {

// Proves `levelText` with the content under `contentDir`, writing the lines above to `out`.
// Returns 0 when solved, 1 when not, 2 when the level could not be proven at all.
int ProveLevelText(const std::string& levelText, const std::string& contentDir,
                   const std::function<void(const std::string&)>& out);

// The day's puzzle for `date` ("2027-01-05"): the generator's candidates from the date as their
// seed, each proven in turn; the first proven one is the day's, its code in a "proof daily"
// line. The same date gives the same level on every device. Returns 0 when one was made.
int MakeDailyLevel(const std::string& date, const std::string& contentDir,
                   const std::function<void(const std::string&)>& out);
// The date's seed: its digits as a number (20270105), mixed; 0 when `date` is no YYYY-MM-DD.
unsigned long long DailySeed(const std::string& date);

// The lines read back.
class LevelProofProgress {
public:
    void Reset();
    void Feed(const std::string& line);
    // When the prover stopped without a verdict line.
    void Lost(const std::string& why);
    LevelProver::Progress Progress() const { return _progress; }

private:
    LevelProver::Progress _progress;
    int _orders = 0, _expected = 1;
};

}  // namespace tubula
