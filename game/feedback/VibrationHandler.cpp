#include "game/feedback/VibrationHandler.h"

#include <algorithm>

#include "engine/base/StaticState.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Haptics.h"

namespace Corvanta {

engine::Ref<VibrationHandler> VibrationHandler::_instance;

namespace {
const engine::StaticStateReset kReset("VibrationHandler", &VibrationHandler::ResetState);
}

// The end of every frame of the engine that has a handler.
class VibrationHandler::FrameEnd : public engine::EngineSystem {
public:
    // After the sounds of the frame, before its save.
    engine::FrameSlot RunsAt() const override { return {engine::FramePhase::EndOfFrame, 10}; }
    void EndOfFrame() override {
        if (VibrationHandler* handler = _instance.Get()) handler->PlayPending();
    }
};

void VibrationHandler::ResetState() { _instance.Reset(); }

VibrationHandler* VibrationHandler::Instance() {
    if (VibrationHandler* known = _instance.Get()) return known;
    VibrationHandler* handler = engine::FindObjectOfType<VibrationHandler>();
    if (!handler) {
        auto* go = engine::GameObject::Create(ObjectName);
        engine::DontDestroyOnLoad(go);
        handler = go->AddComponent<VibrationHandler>();
    }
    _instance.Reset(handler);
    // Asked for its effect, not its result: FrameEnd is what calls PlayPending.
    engine::Engine::Current().GetSystem<FrameEnd>();
    return handler;
}

void VibrationHandler::AddVibration(MyHapticTypes hapticTypes) {
    _addedVibrationPerFrame.push_back(hapticTypes);
    _isCanPlayVibro = true;
}

MyHapticTypes VibrationHandler::Strongest(const std::vector<MyHapticTypes>& requests) {
    // The rank is the position in _orderHaptic: LightImpact, Failure, Selection rank 0, 2, 1, so
    // Failure wins.
    auto rank = [](MyHapticTypes t) {
        return std::find(_orderHaptic.begin(), _orderHaptic.end(), t) - _orderHaptic.begin();
    };
    MyHapticTypes best = _orderHaptic.front();
    for (MyHapticTypes t : requests)
        if (rank(t) > rank(best)) best = t;
    return best;
}

void VibrationHandler::PlayPending() {
    if (!_isCanPlayVibro) return;
    // The flag and the queue are reset before playing, so a later request starts a new batch.
    _isCanPlayVibro = false;
    const MyHapticTypes type = Strongest(_addedVibrationPerFrame);
    _addedVibrationPerFrame.clear();
    Play(type);
}

void VibrationHandler::Play(MyHapticTypes type) {
    auto& haptics = engine::Haptics::backend();
    if (type == MyHapticTypes::Selection) {
        haptics.Vibrate(SelectionMilliseconds);
        return;
    }
    // LightImpact is sent as the backend's MediumImpact; a type without an entry plays nothing.
    auto it = _overrideHapticsType.find(type);
    if (it != _overrideHapticsType.end()) haptics.Play(it->second);
}

void VibrationHandler::OnDestroy() {
    // Another handler's destruction must not clear the reference to the one in use.
    if (_instance.Get() == this) _instance.Reset();
}

}  // namespace Corvanta

using Corvanta::VibrationHandler;
TUBULA_REGISTER_COMPONENT(VibrationHandler)
