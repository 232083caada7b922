#pragma once
// Where product-analytics events go. The game ships two sinks (a JSON-lines file in the save
// folder, the browser page's console and list); a real analytics service would be a third.
// Writing never fails towards the caller: a sink that cannot write says so once and goes on.
#include "game/services/AnalyticsEvent.h"

namespace Corvanta::Scripts::MyAnalytics {

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void Write(const AnalyticsEvent& event) = 0;
};

}  // namespace Corvanta::Scripts::MyAnalytics
