#pragma once
// A sound held in memory: mono float samples in [-1, 1] at a fixed rate. Clips are assets,
// shared (std::shared_ptr) by the sources that play them and the backend that uploads them;
// their samples never change once made.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/Asset.h"

namespace engine {

class AudioClip : public Asset {
public:
    static constexpr int kSampleRate = 44100;

    AudioClip(std::string name, std::vector<float> samples);

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return samples_; }
    std::size_t sampleCount() const { return samples_.size(); }
    int frequency() const { return kSampleRate; }
    int channels() const { return 1; }
    // Seconds at normal pitch.
    double length() const { return static_cast<double>(samples_.size()) / kSampleRate; }
    // Unique for the life of the process, so a backend can key its buffers without holding
    // on to the clip's address.
    std::uint64_t id() const { return id_; }

private:
    std::string name_;
    std::vector<float> samples_;
    std::uint64_t id_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
