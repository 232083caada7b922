#pragma once
// The parameter names of the eye animator (content/animators/Eyes.json).
struct EyeAnimationKeywords {
    static constexpr const char* RollCount = "RollCount";        // int: rolls still to play
    static constexpr const char* IsAnimated = "IsAnimated";      // bool: pupils are not steered
    static constexpr const char* IsClosed = "IsClosed";          // bool: lids closed
    static constexpr const char* ClosedForced = "ClosedForced";  // trigger: closed at once
};
