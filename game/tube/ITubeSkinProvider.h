#pragma once
// Who hands a new tube the skin it is built with (the scene's skin system). A tube finds the
// provider through this interface, so the tube folder needs nothing from the economy.
#include <memory>

class TubeSkin;

class ITubeSkinProvider {
public:
    virtual ~ITubeSkinProvider() = default;
    // The skin worn now; null when none is chosen.
    virtual const std::shared_ptr<TubeSkin>& CurrentTubeSkin() const = 0;
};
