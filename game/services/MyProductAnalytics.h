#pragma once
// The thin adapter over the product-analytics service. This game's service is a stand-in
// that sends nothing over a network: events go to an AnalyticsSink (the JSON-lines file in
// the save folder on the desktop, the page's console and list in the browser). The API key
// and the server address are settings with placeholder defaults; neither is ever logged.
// Events sent before the component is created wait (up to kPendingLimit) and go out when
// it is.
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "game/services/AnalyticsSink.h"

namespace Corvanta::Scripts::MyAnalytics {

class MyProductAnalytics : public engine::Component {
public:
    static constexpr const char* kPlaceholderKey = "YOUR_ANALYTICS_API_KEY";
    static constexpr const char* kPlaceholderServer = "https://analytics.invalid/collect";
    static constexpr std::size_t kPendingLimit = 256;

    // An event without properties.
    static void LogEvent(const std::string& text);
    // Nothing is sent when obj is empty.
    static void LogEvent(const std::string& text, const std::string& paramName, const AnalyticsValue& obj);
    // Nothing is sent when obj is empty; obj2 may be empty.
    static void LogEvent(const std::string& text, const std::string& paramName, const AnalyticsValue& obj,
                         const std::string& paramName2, const AnalyticsValue& obj2);

    // The sink events go to from now on (tests install their own; null: events wait).
    static void SetSink(std::shared_ptr<AnalyticsSink> sink);
    static AnalyticsSink* Sink();
    // The launch counter written with every event (set by MyAnalyticsManager).
    static void SetSessionCounter(int session);
    static bool IsInitialized();
    static void ResetState();

    void Awake() override;
    void Reflect(engine::FieldVisitor& v) override;

    const std::string& key() const { return key_; }
    const std::string& serverUrl() const { return serverUrl_; }
    void SetKey(std::string key) { key_ = std::move(key); }

private:
    static void Send(AnalyticsEvent event);

    std::string key_ = kPlaceholderKey;
    std::string serverUrl_ = kPlaceholderServer;
};

}  // namespace Corvanta::Scripts::MyAnalytics
