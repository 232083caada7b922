/*
 * Assembles a tube from its parts and joins them by events. Awake checks the required parts,
 * subscribes the relays, finds the worn skin and calls Init. Init makes the segments, then the
 * head at the front segment's exit, and only then hands both to movement and collision; a step
 * that fails ends the build there and leaves the later parts uninitialised. Exit pairing is asked
 * of the provider found during Init, and the head and first segment are read from the movement
 * part on each call.
 */
#include "game/tube/Tube.h"

#include "engine/base/Log.h"
#include "engine/base/FieldVisitor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "game/tube/ITubeExitProvider.h"
#include "game/tube/ITubeSkinProvider.h"
#include "game/tube/TubeCollisionEvents.h"
#include "game/tube/TubeCollisionListener.h"
#include "game/tube/TubeCreator.h"
#include "game/tube/TubeHead.h"
#include "game/tube/TubeHeadCreator.h"
#include "game/tube/TubeInput.h"
#include "game/tube/TubeMovement.h"
#include "game/tube/TubeSegment.h"
#include "game/tube/TubeSegmentCreator.h"
#include "game/tube/TubeSegmentHighlighter.h"
#include "game/tube/TubeSkin.h"

namespace {

// True when the object or one of its ancestors is to be destroyed at the end of the frame.
bool IsLeaving(const engine::GameObject* go) {
    // The walk starts at the object itself and goes up, because a pending destroy on a parent need
    // not be marked on its children. A null object gives false.
    for (; go; go = go->parentObject())
        if (go->IsDestroyPending()) return true;
    return false;
}

}  // namespace

void Tube::Awake() {
    // These five are used without a further check while the tube is built. The highlighter, input
    // and collision listener may be missing, and the tube is still built.
    if (!_tubeMovement || !_segmentCreator || !_tubeCreator || !_tubeHeadCreator || !_tubeCollision) {
        engine::LogError("Tube '", gameObject()->name(), "': the template is missing one of its parts; not built");
        return;
    }
    _connectedRelay = _tubeMovement->ConnectedToExit.Add([this](TubeExit* exit) { OnMovementConnectedToExit(exit); });
    // Subscribed before Init, because Init makes the first segments. The handler captures its own
    // reference to the collision part instead of the tube, and tests it in case that part is gone.
    _boundConnection = _segmentCreator->CreatedSegment.Add([collision = _tubeCollision](TubeSegment* segment) {
        if (collision) collision->Bound(segment);
    });
    _strechedRelay = _tubeMovement->SegmentStreched.Add([this] { SegmentStreched.Raise(); });
    _compressedRelay = _tubeMovement->SegmentCompressed.Add([this] { SegmentCompressed.Raise(); });
    if (_tubeCollisionListener)
        _collidedRelay = _tubeCollisionListener->CollidedWithObstacle.Add(
            [this](const engine::Collision& contact) { CollidedWithObstacle.Raise(contact); });

    auto* skins = engine::FindObjectOfType<ITubeSkinProvider>();
    if (!skins || !skins->CurrentTubeSkin()) {
        // A scene without a worn skin is a content mistake: report it and leave the tube unbuilt.
        engine::LogError("Tube '", gameObject()->name(), "': no skin system with a worn skin in the scene; not built");
        return;
    }
    Init(skins->CurrentTubeSkin());
}

// The parts may outlive the tube (a destroyed component's memory lasts to the end of the
// frame): their events stop reaching it now.
void Tube::OnDestroy() {
    _connectedRelay.Reset();
    _boundConnection.Reset();
    _strechedRelay.Reset();
    _compressedRelay.Reset();
    _collidedRelay.Reset();
}

void Tube::Init(std::shared_ptr<TubeSkin> skin) {
    _skin = std::move(skin);
    _tubeExitProvider = FindExitProvider();
    // Comes before CreateTube, so the segment creator already has the skin and colour when it is
    // asked for segments.
    _segmentCreator->Init(this, _skin, _color);
    std::vector<TubeSegment*> segments = _tubeCreator->CreateTube(transform());
    if (segments.empty()) {
        engine::LogError("Tube '", gameObject()->name(), "': no segments were made; not built");
        return;
    }
    // Item 0 is the segment next to the head, so its exit position and rotation are where the head
    // belongs. The empty check above keeps this index valid.
    const TubePosition front = segments[0]->Position();
    TubeHead* head = _tubeHeadCreator->Create(front.ExitPosition, front.ExitRotation, transform(), Color());
    if (!head) return;
    head->Init(this);
    _tubeMovement->Init(this, segments, head);
    _tubeCollision->Init(segments, head);
}

ITubeExitProvider* Tube::FindExitProvider() {
    // The level this tube is part of is a parent; a tube placed elsewhere takes any level
    // that is not on its way out.
    auto leaving = [](ITubeExitProvider* p) {
        // A provider that is not a component counts as leaving and is passed over, since its
        // lifetime could not be followed through the component reference set below.
        auto* c = dynamic_cast<engine::Component*>(p);
        return !c || IsLeaving(c->gameObject());
    };
    ITubeExitProvider* provider = GetComponentInParent<ITubeExitProvider>();
    // The search of the whole scene runs only when no parent provides exits or that parent is
    // being destroyed; the first candidate that is not leaving wins.
    if (!provider || leaving(provider)) {
        provider = nullptr;
        for (ITubeExitProvider* candidate : engine::FindObjectsOfType<ITubeExitProvider>())
            if (!leaving(candidate)) {
                provider = candidate;
                break;
            }
    }
    // The interface pointer cannot tell when its object dies, so the same object is also held as a
    // component reference. With no provider the cast gives null and the reference is empty.
    _tubeExitProviderObject.Reset(dynamic_cast<engine::Component*>(provider));
    if (!provider) engine::LogWarning("Tube '", gameObject()->name(), "': no level in the scene to pair it with an exit");
    return provider;
}

bool Tube::CheckTubeExitCorrectness(const Tube* tube, const TubeExit* exit) const {
    // Asks for the provider anew on each call, so once the level is destroyed the answer is false.
    // The exits are compared by address, so an equal-looking exit does not match.
    ITubeExitProvider* provider = TubeExitProvider();
    TubeExit* paired = nullptr;
    return provider && provider->TryGetExit(tube, paired) && paired == exit;
}

void Tube::OnMovementConnectedToExit(TubeExit* exit) {
    // A tube connects for good, once.
    if (_isConnectedToExit) return;
    // Set before the event is raised: handlers then read the tube as connected, and a second
    // report arriving from inside a handler stops at the check above.
    _isConnectedToExit = true;
    ConnectedToExit.Raise(exit);
}

// Tests the component reference first, so the raw pointer is not handed out after its object is
// gone.
ITubeExitProvider* Tube::TubeExitProvider() const { return _tubeExitProviderObject ? _tubeExitProvider : nullptr; }
TubeCreator* Tube::Creator() const { return _tubeCreator.Get(); }
TubeSegmentCreator* Tube::SegmentCreator() const { return _segmentCreator.Get(); }
TubeCollisionEvents* Tube::Collision() const { return _tubeCollision.Get(); }
TubeCollisionListener* Tube::CollisionListener() const { return _tubeCollisionListener.Get(); }
TubeMovement* Tube::Movement() const { return _tubeMovement.Get(); }
TubeInput* Tube::Input() const { return _tubeInput.Get(); }
TubeSegmentHighlighter* Tube::Highlighter() const { return _highlighter.Get(); }
bool Tube::MovedLastFrame() const { return _tubeMovement && _tubeMovement->MovedLastFrame(); }
TubeHead* Tube::Head() const { return _tubeMovement ? _tubeMovement->Head() : nullptr; }
TubeSegment* Tube::FirstSegment() const { return _tubeMovement ? _tubeMovement->FirstSegment() : nullptr; }

// The worn skin, the connected flag and the exit provider are not listed here; they are set while
// the tube runs.
void Tube::Reflect(engine::FieldVisitor& v) {
    v.Field("_tubeCreator", _tubeCreator);
    v.Field("_tubeHeadCreator", _tubeHeadCreator);
    v.Field("_segmentCreator", _segmentCreator);
    v.Field("_highlighter", _highlighter);
    v.Field("_tubeMovement", _tubeMovement);
    v.Field("_tubeCollision", _tubeCollision);
    v.Field("_tubeCollisionListener", _tubeCollisionListener);
    v.Field("_tubeInput", _tubeInput);
    v.Field("_color", _color);
    v.Field("_tubeColors", _tubeColors);
    v.Field("_eyesColors", _eyesColors);
}

TUBULA_REGISTER_COMPONENT(Tube)
