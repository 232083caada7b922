#pragma once
// The browser's sink: each event goes to the page's console as one JSON line and into a
// bounded list the page can read (window.tubulaAnalytics, the newest `capacity` events), so
// a browser test can see what the game reported. Off the web only the list is kept.
#include <cstddef>
#include <deque>
#include <string>

#include "game/services/AnalyticsSink.h"

namespace Corvanta::Scripts::MyAnalytics {

class PageAnalyticsSink : public AnalyticsSink {
public:
    static constexpr std::size_t kDefaultCapacity = 200;
    explicit PageAnalyticsSink(std::size_t capacity = kDefaultCapacity);

    void Write(const AnalyticsEvent& event) override;
    // The newest events, oldest first.
    const std::deque<AnalyticsEvent>& events() const { return events_; }

private:
    std::size_t capacity_;
    std::deque<AnalyticsEvent> events_;
};

}  // namespace Corvanta::Scripts::MyAnalytics
