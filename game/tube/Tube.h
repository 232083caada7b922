#pragma once
// A tube: builds its body from the segment template, its head from the head template and its
// materials from the worn skin, hands them to the movement model, and is the one place that
// lists the tube's events and accessors.
#include <memory>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Component.h"
#include "game/tube/TubeColors.h"
#include "game/tube/TubeColorsContainer.h"

class ITubeExitProvider;
class TubeCollisionEvents;
class TubeCollisionListener;
class TubeCreator;
class TubeExit;
class TubeHead;
class TubeHeadCreator;
class TubeInput;
class TubeMovement;
class TubeSegment;
class TubeSegmentCreator;
class TubeSegmentHighlighter;
class TubeSkin;

class Tube : public engine::Component {
public:
    // Drawn into its own exit; raised once, after IsConnectedToExit became true.
    engine::Event<TubeExit*> ConnectedToExit;
    // Relayed from the movement model: one more segment joined the stretched body.
    engine::Event<> SegmentStreched;
    // Relayed from the movement model: one piece of compression completed.
    engine::Event<> SegmentCompressed;
    // Relayed from the collision listener: the head was stopped by an obstacle or a tube.
    engine::Event<const engine::Collision&> CollidedWithObstacle;

    // Builds the tube with `skin`. Throws engine::ArgumentNullException("skin") without one.
    void Init(std::shared_ptr<TubeSkin> skin);
    // True when the level pairs `tube` with exactly this `exit`.
    bool CheckTubeExitCorrectness(const Tube* tube, const TubeExit* exit) const;

    const TubeColorsContainer& ColorContainer() const { return _tubeColors; }
    engine::Color Color() const { return _tubeColors.GetColor(_color); }
    engine::Color EyesColor() const { return _eyesColors.GetColor(_color); }
    TubeColors TubeColor() const { return _color; }
    const std::shared_ptr<TubeSkin>& Skin() const { return _skin; }
    TubeCreator* Creator() const;
    TubeSegmentCreator* SegmentCreator() const;
    TubeCollisionEvents* Collision() const;
    TubeCollisionListener* CollisionListener() const;
    TubeMovement* Movement() const;
    TubeInput* Input() const;
    TubeSegmentHighlighter* Highlighter() const;
    bool MovedLastFrame() const;
    TubeHead* Head() const;
    TubeSegment* FirstSegment() const;
    bool IsConnectedToExit() const { return _isConnectedToExit; }
    // The level found at Init (none once it is destroyed).
    ITubeExitProvider* TubeExitProvider() const;

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    void OnMovementConnectedToExit(TubeExit* exit);
    // The level this tube is part of; never one that is on its way out.
    ITubeExitProvider* FindExitProvider();

    engine::Ref<TubeCreator> _tubeCreator;
    engine::Ref<TubeHeadCreator> _tubeHeadCreator;
    engine::Ref<TubeSegmentCreator> _segmentCreator;
    engine::Ref<TubeSegmentHighlighter> _highlighter;
    engine::Ref<TubeMovement> _tubeMovement;
    engine::Ref<TubeCollisionEvents> _tubeCollision;
    engine::Ref<TubeCollisionListener> _tubeCollisionListener;
    engine::Ref<TubeInput> _tubeInput;
    std::shared_ptr<TubeSkin> _skin;
    TubeColors _color = TubeColors::Red;
    TubeColorsContainer _tubeColors;
    TubeColorsContainer _eyesColors;
    bool _isConnectedToExit = false;
    ITubeExitProvider* _tubeExitProvider = nullptr;
    engine::Ref<engine::Component> _tubeExitProviderObject;  // tells when the provider is gone
    engine::Subscription _connectedRelay, _boundConnection, _strechedRelay, _compressedRelay, _collidedRelay;
};
