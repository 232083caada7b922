/*
 * Drops a step whose flag is already set; otherwise sets the flag and then sends the name with an
 * underscore added, so "A_stage_1" goes out as "A_stage_1_".
 */
#include "game/tutorial/MyTutorialAnalytics.h"

#include "engine/data/PlayerPrefs.h"
#include "game/services/MyAnalyticsManager.h"

namespace Tutorial {

void MyTutorialAnalytics::Tutorial(const std::string& currentStepName) {
    if (engine::PlayerPrefs::GetInt(currentStepName, 0) != 0) return;
    engine::PlayerPrefs::SetInt(currentStepName, 1);
    Corvanta::Scripts::MyAnalytics::MyAnalyticsManager::Tutorial(currentStepName + "_");
}

}  // namespace Tutorial
