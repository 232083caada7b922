#pragma once
// What the game's shared levels need from the app: the level text form's compiler (the tools'
// LevelMap) and where a shared link goes. A host installs both at start and offers the level
// code it was given (the desktop's --level-code, the page's ?level=).
#include <string>

#include "game/core/SharedLevel.h"

namespace tubula {

void InstallSharedLevels(SharedLevel::LinkSink sink);
// Offers `code` to the game; a refused code is logged with its reason and the player's own
// level is played instead. False when refused.
bool OfferSharedLevel(const std::string& code);

}  // namespace tubula
