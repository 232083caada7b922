#pragma once
#include <string>

namespace engine {

// The current UTC time as "YYYYMMDD-HHMMSS", for names of files set aside.
std::string UtcStamp();

}  // namespace engine
