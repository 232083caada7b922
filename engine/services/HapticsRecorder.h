#pragma once
// A backend that writes down every request, for tests: "MediumImpact", "Selection",
// "Failure" or "Vibrate 30".
#include <string>
#include <vector>

#include "engine/services/HapticsBackend.h"

namespace engine {

class HapticsRecorder : public HapticsBackend {
public:
    std::string_view name() const override { return "recorder"; }
    void Play(HapticType type) override { requests_.emplace_back(HapticTypeName(type)); }
    void Vibrate(int milliseconds) override { requests_.push_back("Vibrate " + std::to_string(milliseconds)); }

    const std::vector<std::string>& Requests() const { return requests_; }
    void Clear() { requests_.clear(); }

private:
    std::vector<std::string> requests_;
};

}  // namespace engine
