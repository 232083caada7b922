/*
 * Keeps the newest events in a bounded queue and, in an Emscripten build, mirrors each one to the
 * page's list and console, trimming that list to the same capacity.
 */
#include "game/services/PageAnalyticsSink.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Corvanta::Scripts::MyAnalytics {

// A capacity of 0 becomes 1, so the event just written is still kept.
PageAnalyticsSink::PageAnalyticsSink(std::size_t capacity) : capacity_(capacity > 0 ? capacity : 1) {}

void PageAnalyticsSink::Write(const AnalyticsEvent& event) {
    events_.push_back(event);
    while (events_.size() > capacity_) events_.pop_front();
#ifdef __EMSCRIPTEN__
    const std::string line = event.ToJsonLine();
    EM_ASM({
        var line = UTF8ToString($0);
        var list = window.tubulaAnalytics || (window.tubulaAnalytics = []);
        try { list.push(JSON.parse(line)); } catch (e) {}
        while (list.length > $1) list.shift();
        console.log('analytics ' + line);
    }, line.c_str(), static_cast<int>(capacity_));
#endif
}

}  // namespace Corvanta::Scripts::MyAnalytics
