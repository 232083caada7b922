#pragma once
// The level captions' text: "LEVEL {0}".
#include <string>

class LevelCaption {
public:
    static constexpr const char* Template = "LEVEL {0}";
    static std::string Format(int number);
};
