#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>

namespace engine {
namespace {
std::atomic<std::uint64_t> nextClipId{1};
}

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), samples_(std::move(samples)), id_(nextClipId++) {
    // Whatever produced the samples, a backend never sees values outside the valid range.
    for (float& s : samples_) s = std::clamp(s, -1.0f, 1.0f);
}

}  // namespace engine
