#pragma once
// A bridge: a deck that carries one tube over another. A head that reaches one of its two
// ends is drawn onto the deck at that end (a forced move) and its hat folds; the ends keep
// track of which head claimed them so a tube crossing the whole deck is not drawn back in at
// the far end, and so the two ends are claimed in a fixed order (the first only while neither
// is claimed, the second also while another head holds the first).
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

class BridgeWaypoint;
class TubeHead;

class Bridge : public engine::Component {
public:
    TubeHead* FirstWaypointHead() const { return _firstWaypointHead.Get(); }
    TubeHead* SecondWaypointHead() const { return _secondWaypointHead.Get(); }
    BridgeWaypoint* FirstWaypoint() const { return _firstWaypoint.Get(); }
    BridgeWaypoint* SecondWaypoint() const { return _secondWaypoint.Get(); }
    // Set-up for code-built bridges (tests), before Awake.
    void SetWaypoints(BridgeWaypoint* first, BridgeWaypoint* second);

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& v) override;

    // The four end handlers, public so tests can cross an end without a physics step.
    void OnFirstWaypointEntered(TubeHead* head);
    void OnSecondWaypointEntered(TubeHead* head);
    void OnFirstWaypointExited(TubeHead* head);
    void OnSecondWaypointExited(TubeHead* head);

private:
    void DrawOnto(TubeHead* head, BridgeWaypoint* end);
    static void FoldHat(TubeHead* head);
    static void UnfoldHat(TubeHead* head);

    engine::Ref<BridgeWaypoint> _firstWaypoint;
    engine::Ref<BridgeWaypoint> _secondWaypoint;
    engine::Ref<TubeHead> _firstWaypointHead;
    engine::Ref<TubeHead> _secondWaypointHead;
    engine::Subscription _firstEntered, _firstExited, _secondEntered, _secondExited;
};
