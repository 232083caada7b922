/*
 * Shows the latest PlayerPrefs notice on the Text of its own object for showSeconds_ seconds.
 * Awake finds the Text, and Update watches the notice's serial, restarting the countdown in left_
 * when it changes.
 */
#include "engine/ui/PrefsNotice.h"

#include "engine/base/Log.h"
#include "engine/base/FieldVisitor.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"

namespace engine::ui {

TUBULA_REGISTER_COMPONENT(PrefsNotice)

namespace {
// shownText returns a reference, so its empty answer needs an object that outlives the call.
const std::string kNothing;
}

const std::string& PrefsNotice::shownText() const { return label_ ? label_->text() : kNothing; }

void PrefsNotice::Awake() {
    label_ = GetComponent<Text>();
    if (!label_) LogWarning("PrefsNotice on '", gameObject()->name(), "' has no Text to show its notices on");
    if (label_) label_->SetText("");
}

void PrefsNotice::Update() {
    if (!label_) return;
    const auto& notice = PlayerPrefs::Notice();
    // Comparing serials, not texts, gives a repeated message its full time again.
    if (notice.serial != shownSerial_) {
        shownSerial_ = notice.serial;
        label_->SetText(notice.text);
        left_ = showSeconds_;
        return;
    }
    if (left_ <= 0.0f) return;
    // Real time: a paused game (time scale 0) must not keep the line up for ever.
    left_ -= Time::unscaledDeltaTime();
    if (left_ <= 0.0f) label_->SetText("");
}

void PrefsNotice::Reflect(FieldVisitor& v) { v.Field("showSeconds", showSeconds_); }

}  // namespace engine::ui
