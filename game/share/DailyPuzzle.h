#pragma once
// The daily puzzle: a fresh level every day, the same for every player on that day (UTC). The
// installed prover makes it from the date (the generator seeded with it, the first candidate
// proven solvable); the settings card's calendar button plays it as a shared level under its
// own caption, and its mark shows the day and, once today's is won, a tick. The day's code and
// the last day won are kept in storage.
#include <string>

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

class LevelManager;
class MyButton;
namespace engine::ui {
class Image;
class Text;
}

class DailyPuzzle : public engine::Component {
public:
    static constexpr const char* CodeKey = "DailyPuzzleCode";  // "DATE CODE" of the day last made
    static constexpr const char* DoneKey = "DailyPuzzleDone";  // the last date whose puzzle was won
    static constexpr const char* DoneMark = "✔";

    // Today's date, YYYY-MM-DD in UTC; tests set their own (empty: the clock's again).
    static std::string Today();
    static void SetToday(const std::string& date);

    bool TodayDone() const;
    bool Making() const { return _making; }
    std::string Mark() const;
    MyButton* Button() const { return _button.Get(); }

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    void Play();
    void PlayCode(const std::string& code);
    void Completed();
    void Refresh();

    engine::Ref<MyButton> _button;
    engine::Ref<engine::ui::Text> _mark;
    engine::Ref<engine::ui::Image> _face;
    engine::Ref<LevelManager> _levelManager;
    bool _making = false;
    std::string _makingDate, _playing;
    engine::Subscription _click, _completed;
};
