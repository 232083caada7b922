#include "game/share/DailyPuzzle.h"

#include <chrono>
#include <cstdio>

#include "engine/base/FieldVisitor.h"
#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/LevelManager.h"
#include "game/core/SharedLevel.h"
#include "game/share/LevelProver.h"
#include "game/ui/MyButton.h"

TUBULA_REGISTER_COMPONENT(DailyPuzzle)

namespace {

std::string& TodayOverride() {
    static std::string date;
    return date;
}

const engine::StaticStateReset kReset("DailyPuzzle", [] { TodayOverride().clear(); });

const engine::Color kOpen(0.48f, 0.42f, 0.96f, 1), kDone(0.21f, 0.77f, 0.42f, 1);

}  // namespace

std::string DailyPuzzle::Today() {
    if (!TodayOverride().empty()) return TodayOverride();
    const auto days = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    const std::chrono::year_month_day ymd{days};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()));
    return text;
}

void DailyPuzzle::SetToday(const std::string& date) { TodayOverride() = date; }

void DailyPuzzle::Reflect(engine::FieldVisitor& v) {
    v.Field("_button", _button);
    v.Field("_mark", _mark);
    v.Field("_face", _face);
    v.Field("_levelManager", _levelManager);
}

void DailyPuzzle::Start() {
    if (MyButton* button = _button.Get()) _click = button->OnClick.Add([this] { Play(); });
    if (LevelManager* manager = _levelManager.Get())
        _completed = manager->OnSharedLevelCompleted.Add([this] { Completed(); });
    Refresh();
}

void DailyPuzzle::OnDestroy() {
    _click.Reset();
    _completed.Reset();
}

bool DailyPuzzle::TodayDone() const { return engine::PlayerPrefs::GetString(DoneKey) == Today(); }

std::string DailyPuzzle::Mark() const {
    if (TodayDone()) return DoneMark;
    if (_making) return "…";
    return std::to_string(std::stoi(Today().substr(8)));  // the day of the month
}

void DailyPuzzle::Refresh() {
    if (engine::ui::Text* mark = _mark.Get()) mark->SetText(Mark());
    if (engine::ui::Image* face = _face.Get()) face->SetColor(TodayDone() ? kDone : kOpen);
}

void DailyPuzzle::Play() {
    if (_making) return;
    const std::string today = Today();
    const std::string made = engine::PlayerPrefs::GetString(CodeKey);
    if (made.rfind(today + " ", 0) == 0) {
        PlayCode(made.substr(today.size() + 1));
        return;
    }
    LevelProver* prover = LevelProver::Installed();
    if (!prover) {
        engine::LogWarning("DailyPuzzle: this build cannot make levels");
        return;
    }
    _making = true;
    _makingDate = today;
    prover->StartDaily(today);
    Refresh();
}

void DailyPuzzle::Update() {
    if (!_making) return;
    LevelProver* prover = LevelProver::Installed();
    const LevelProver::Progress progress = prover ? prover->Poll() : LevelProver::Progress{LevelProver::State::Failed};
    if (progress.state == LevelProver::State::Working || progress.state == LevelProver::State::Idle) return;
    _making = false;
    if (progress.state == LevelProver::State::Solved && !progress.code.empty()) {
        engine::PlayerPrefs::SetString(CodeKey, _makingDate + " " + progress.code);
        engine::PlayerPrefs::Save();
        engine::Log("Daily puzzle ", _makingDate, ": ", progress.code);
        PlayCode(progress.code);
    } else {
        engine::LogWarning("DailyPuzzle: no puzzle for ", _makingDate, ": ", progress.message);
    }
    Refresh();
}

void DailyPuzzle::PlayCode(const std::string& code) {
    std::string error;
    if (!SharedLevel::Offer(code, error, SharedLevel::DailyCaption)) {
        engine::LogWarning("DailyPuzzle: the day's level is refused: ", error);
        return;
    }
    _playing = code;
    if (LevelManager* manager = _levelManager.Get()) manager->LoadLevel();
}

void DailyPuzzle::Completed() {
    LevelManager* manager = _levelManager.Get();
    if (!manager || _playing.empty() || manager->SharedLevelCode() != _playing) return;
    engine::PlayerPrefs::SetString(DoneKey, Today());
    engine::PlayerPrefs::Save();
    engine::Log("Daily puzzle ", Today(), " done");
    Refresh();
}
