#pragma once
// Sends each tutorial step to analytics once per installation: the step's name is its own
// flag in the preference store.
#include <string>

namespace Tutorial {

class MyTutorialAnalytics {
public:
    static void Tutorial(const std::string& currentStepName);
};

}  // namespace Tutorial
