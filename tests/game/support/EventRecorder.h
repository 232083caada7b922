/*
 * Appends a name to one shared list whenever a listened event is raised, so the order across
 * different events can be compared afterwards.
 */
#pragma once
// Writes down, in order, which events were raised: Listen(level.OnLevelCompleted, "completed").
#include <string>
#include <vector>

#include "engine/base/Event.h"

namespace gametest {

class EventRecorder {
public:
    template <typename... Args>
    void Listen(engine::Event<Args...>& event, std::string name) {
        // The callback captures this, so the recorder must stay at one address while subscribed.
        subscriptions_.push_back(event.Add([this, name](Args...) { calls_.push_back(name); }));
    }

    const std::vector<std::string>& Calls() const { return calls_; }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& c : calls_) n += c == name;
        return n;
    }
    void Clear() { calls_.clear(); }

private:
    std::vector<std::string> calls_;
    // Declared last, so destroyed before calls_.
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace gametest
