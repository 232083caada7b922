#pragma once
// Who knows which exit belongs to which tube (the level).
class Tube;
class TubeExit;

class ITubeExitProvider {
public:
    virtual ~ITubeExitProvider() = default;
    // The exit paired with `tube`; false and null when the tube has none.
    virtual bool TryGetExit(const Tube* tube, TubeExit*& exit) const = 0;
};
