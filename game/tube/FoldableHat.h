#pragma once
// What a bridge asks of the hat on a head it draws onto its deck: fold flat while the tube
// rides, stand up again once it is off. A hat component takes part by deriving from this
// beside engine::Component; a head without one wears no hat.
class FoldableHat {
public:
    virtual ~FoldableHat() = default;
    virtual void Fold() = 0;
    virtual void Unfold() = 0;
};
