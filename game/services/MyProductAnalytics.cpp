/*
 * Stamps analytics events with time and session and passes them to one sink shared by the whole
 * process. Each LogEvent overload builds an event and ends in Send, which writes it at once or,
 * while there is no sink, queues it. Awake picks a default sink if none was installed, and SetSink
 * flushes the queue into it.
 */
#include "game/services/MyProductAnalytics.h"

#include <deque>

#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/services/DeviceServices.h"
#include "game/services/JsonLinesAnalyticsSink.h"
#include "game/services/PageAnalyticsSink.h"

namespace Corvanta::Scripts::MyAnalytics {

namespace {

// Shared by the static methods, so logging works without a component instance; ResetState replaces
// it as a whole.
struct State {
    std::shared_ptr<AnalyticsSink> sink;
    std::deque<AnalyticsEvent> pending;
    int session = 0;
    bool initialized = false;
};
State& S() {
    static State state;
    return state;
}
const engine::StaticStateReset kReset("MyProductAnalytics", &MyProductAnalytics::ResetState);

}  // namespace

void MyProductAnalytics::ResetState() { S() = State{}; }

void MyProductAnalytics::SetSink(std::shared_ptr<AnalyticsSink> sink) {
    S().sink = std::move(sink);
    if (!S().sink) return;
    // The queue is moved out before writing, so an event logged from inside Write goes straight to
    // the sink and cannot disturb this loop. The explicit clear is needed because a moved-from
    // deque has no guaranteed content.
    auto waiting = std::move(S().pending);
    S().pending.clear();
    for (auto& e : waiting) S().sink->Write(e);
}

AnalyticsSink* MyProductAnalytics::Sink() { return S().sink.get(); }
void MyProductAnalytics::SetSessionCounter(int session) { S().session = session; }
bool MyProductAnalytics::IsInitialized() { return S().initialized; }

void MyProductAnalytics::Awake() {
    // The flag is static, so a second component does nothing until ResetState has run.
    if (S().initialized) return;
    S().initialized = true;
    // The key and the address would go to the service here; they are never written out.
    if (key_.empty() || key_ == kPlaceholderKey)
        engine::Log("Analytics - no API key is set: events stay on this device");
    // A sink installed before Awake is kept; this is how a caller's own sink takes precedence over
    // the default.
    if (!S().sink) {
#ifdef __EMSCRIPTEN__
        SetSink(std::make_shared<PageAnalyticsSink>());
#else
        const std::string dir = engine::services::DeviceServices::Current().DataDirectory();
        if (dir.empty())
            SetSink(std::make_shared<PageAnalyticsSink>());  // no save folder in this run: memory only
        else
            SetSink(std::make_shared<JsonLinesAnalyticsSink>(dir));
#endif
    }
}

void MyProductAnalytics::Send(AnalyticsEvent event) {
    // Stamped here and not at writing, so an event that waits keeps the moment and session in
    // which it was logged.
    event.time = AnalyticsTimeNow();
    event.session = S().session;
    if (S().sink) {
        S().sink->Write(event);
        return;
    }
    S().pending.push_back(std::move(event));
    // The oldest event gives way: with 256 waiting, the 257th is added and the first is dropped.
    if (S().pending.size() > kPendingLimit) S().pending.pop_front();
}

void MyProductAnalytics::LogEvent(const std::string& text) {
    AnalyticsEvent e;
    e.name = text;
    Send(std::move(e));
}

void MyProductAnalytics::LogEvent(const std::string& text, const std::string& paramName, const AnalyticsValue& obj) {
    if (IsEmptyValue(obj)) return;
    AnalyticsEvent e;
    e.name = text;
    e.properties.emplace_back(paramName, obj);
    Send(std::move(e));
}

void MyProductAnalytics::LogEvent(const std::string& text, const std::string& paramName, const AnalyticsValue& obj,
                                  const std::string& paramName2, const AnalyticsValue& obj2) {
    // Only the first value decides; an empty second value is still attached to the event.
    if (IsEmptyValue(obj)) return;
    AnalyticsEvent e;
    e.name = text;
    e.properties.emplace_back(paramName, obj);
    e.properties.emplace_back(paramName2, obj2);
    Send(std::move(e));
}

void MyProductAnalytics::Reflect(engine::FieldVisitor& v) {
    v.Field("key", key_);
    v.Field("serverUrl", serverUrl_);
}

TUBULA_REGISTER_COMPONENT(MyProductAnalytics)

}  // namespace Corvanta::Scripts::MyAnalytics
