#pragma once
// The game session the offscreen picture tools start: a fresh save folder of its own in
// which the policies and terms are already accepted (the first-launch pop-up would cover the
// board), the real game scene at the given screen size, a few frames run.
#include <string>

#include "apps/tubula/host/GameSession.h"

// False when the session does not start.
bool StartScreenshotSession(tubula::GameSession& session, const std::string& dataDirName, int width, int height);
