#pragma once
// How the simulated ad network behaves: the content file content/services/SimulatedAdNetwork
// (type "SimulatedAdSettings"), then the launch overrides on top (the desktop's
// `--ads fill=0.8,latency=1.5,...`, the page's `?ads=`). Chances are 0..1, times seconds.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/Asset.h"

namespace engine::services {

class SimulatedAdSettings : public Asset {
public:
    float fill = 1.0f;               // chance a load finds an ad ("fill")
    float latency = 1.5f;            // seconds a load takes ("latency")
    float failLoad = 0.0f;           // chance a load fails with a network error ("fail-load")
    float failShow = 0.0f;           // chance a show fails to display ("fail-show")
    float interstitialClose = 3.0f;  // seconds before an interstitial's close button appears ("close-after")
    float video = 15.0f;             // length of a rewarded video ("video")
    float videoClose = 5.0f;         // seconds before a video may be closed, losing its reward ("skip-after")
    float bannerFill = 1.0f;         // chance the banner loads ("banner")
    // Faults of a misbehaving network, for trying the game against one ("lost-close",
    // "duplicate-close", "late-reward"): a close never reported, reported twice, a reward
    // reported after the close.
    float lostClose = 0.0f;
    float duplicateClose = 0.0f;
    float lateReward = 0.0f;
    int seed = 0;  // 0: a different run every launch ("seed")

    void Reflect(FieldVisitor& v) override;

    // Applies "key=value,key=value" on top; false with a one-line reason (nothing applied)
    // when a key is unknown or a value is not a number in its range.
    bool ApplyOverrides(const std::string& text, std::string& error);

    // The launch's overrides, set by the host before the game starts.
    static void SetLaunchOverrides(std::string text);
    static const std::string& LaunchOverrides();
};

}  // namespace engine::services
