#pragma once
// A recorded run: the pointer stream a host fed the game, with everything that decides the
// run besides it (screen size, the level it started on, the random seed, each frame's time).
// With the simulation on a fixed step the run is determined by this, so a replay reaches the
// same end state. Stored as a small text file, one record per line:
//
//     tubula-pointer-recording 1
//     screen 1080 1920
//     level 0
//     seed 1234
//     dt 0 0.0166667         from frame 0 on, frames last this many seconds
//     pointer 12 down 540 960  queued before frame 12; screen pixels, origin bottom-left
//     pointer 14 up 540 960
//     frames 300             the run's length
//
// Lines starting with '#' are comments. A malformed file, or a number out of its range, is
// refused with the line that is wrong.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/ui/PointerPhase.h"

namespace tubula {

struct PointerRecording {
    // Bounds of what a recording (and a scripted touch) may say, so no frame arithmetic
    // overflows: about 190 days of frames at 60 per second; screens of at most 16384 pixels;
    // pointer positions within 65536 pixels of the screen's corner; a file of 64 MiB.
    static constexpr int kMaxFrame = 1'000'000'000;
    static constexpr int kMaxScreen = 16384;
    static constexpr float kMaxPosition = 65536.0f;
    static constexpr int kMaxLevel = 1'000'000;
    static constexpr std::size_t kMaxFileBytes = 64u << 20;

    struct FrameTime {
        int fromFrame;
        float seconds;
    };
    struct Event {
        int frame;
        engine::ui::PointerPhase phase;
        engine::Vector2 position;
    };

    int width = 1080, height = 1920;
    int level = 0;
    std::uint32_t seed = 0;
    std::vector<FrameTime> frameTimes;  // by fromFrame, ascending
    std::vector<Event> events;          // by frame, in arrival order
    int frames = 0;

    // The time of frame `frame` (1/60 s before the first entry).
    float FrameSeconds(int frame) const;
    // Appends frame `frame`'s time, merging runs of equal times.
    void AddFrame(int frame, float seconds);

    std::string ToText() const;
    // False with a message naming the line when the text is not a recording.
    static bool FromText(const std::string& text, PointerRecording& out, std::string& error);

    bool Write(const std::string& path, std::string& error) const;
    static bool Read(const std::string& path, PointerRecording& out, std::string& error);
};

}  // namespace tubula
