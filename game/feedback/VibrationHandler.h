#pragma once
// Merges every haptic request of a frame into one vibration, the strongest by a fixed order
// (Failure over Selection over LightImpact), and plays it at the end of the frame, after
// every phase that can ask (physics contacts, input, updates, tweens) has run.
// There is one handler per game: Instance() finds it in the scene or creates the object
// "[Vibration Handler]", which survives scene loads.
#include <array>
#include <map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/services/HapticsBackend.h"
#include "game/feedback/MyHapticTypes.h"

namespace Corvanta {

class VibrationHandler : public engine::Component {
public:
    static constexpr const char* ObjectName = "[Vibration Handler]";
    // Selection is played as a plain vibration of this length.
    static constexpr int SelectionMilliseconds = 30;

    // Found or created on first use; never null while an engine runs.
    static VibrationHandler* Instance();

    // Queues a request for this frame.
    void AddVibration(MyHapticTypes hapticTypes);
    // This frame's requests so far, in the order they came.
    const std::vector<MyHapticTypes>& PendingRequests() const { return _addedVibrationPerFrame; }

    // Plays the frame's strongest request, if any, and forgets the rest. Run by the frame's
    // end; tests may call it.
    void PlayPending();
    void OnDestroy() override;

    // The request that wins among `requests` (none: LightImpact).
    static MyHapticTypes Strongest(const std::vector<MyHapticTypes>& requests);

    static void ResetState();

private:
    class FrameEnd;
    void Play(MyHapticTypes type);

    static engine::Ref<VibrationHandler> _instance;
    std::vector<MyHapticTypes> _addedVibrationPerFrame;
    bool _isCanPlayVibro = false;
    const std::map<MyHapticTypes, engine::HapticType> _overrideHapticsType = {
        {MyHapticTypes::LightImpact, engine::HapticType::MediumImpact},
        {MyHapticTypes::Selection, engine::HapticType::Selection},
        {MyHapticTypes::Failure, engine::HapticType::Failure},
    };
    static constexpr std::array<MyHapticTypes, 3> _orderHaptic = {MyHapticTypes::LightImpact, MyHapticTypes::Selection,
                                                                  MyHapticTypes::Failure};
};

}  // namespace Corvanta
