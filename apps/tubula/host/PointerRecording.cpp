#include "apps/tubula/host/PointerRecording.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/data/NativeFileSystem.h"

namespace tubula {

namespace {
constexpr const char* kMagic = "tubula-pointer-recording";
constexpr int kVersion = 1;
constexpr float kDefaultFrameSeconds = 1.0f / 60.0f;
// Longer than any frame the engine takes (it caps a frame at 1/3 s).
constexpr float kMaxFrameSeconds = 10.0f;

bool FrameInRange(int frame) { return frame >= 0 && frame <= PointerRecording::kMaxFrame; }
bool PositionInRange(float v) { return std::isfinite(v) && std::fabs(v) <= PointerRecording::kMaxPosition; }
const std::string kFrameRange = "0 to " + std::to_string(PointerRecording::kMaxFrame);
}  // namespace

// Walks the entries until one starts after the frame, keeping the last time seen. With entries {0,
// 0.02} and {10, 0.05}, frame 9 gives 0.02 and frame 10 gives 0.05.
float PointerRecording::FrameSeconds(int frame) const {
    float seconds = kDefaultFrameSeconds;
    for (const FrameTime& t : frameTimes) {
        if (t.fromFrame > frame) break;
        seconds = t.seconds;
    }
    return seconds;
}

// Frames must be added in ascending order, or FromText would refuse the entries later. Times 0.02,
// 0.02 and 0.03 for frames 0 to 2 store {0, 0.02} and {2, 0.03}, and leave frames at 3.
void PointerRecording::AddFrame(int frame, float seconds) {
    if (frameTimes.empty() || frameTimes.back().seconds != seconds) frameTimes.push_back({frame, seconds});
    frames = std::max(frames, frame + 1);
}

std::string PointerRecording::ToText() const {
    std::ostringstream out;
    out.precision(9);  // a float survives the round trip exactly
    out << kMagic << ' ' << kVersion << '\n';
    out << "screen " << width << ' ' << height << '\n';
    out << "level " << level << '\n';
    out << "seed " << seed << '\n';
    // Frame times and events interleaved by frame, as they happened.
    std::size_t t = 0;
    for (const Event& e : events) {
        // Times that start on or before the event's frame go out first, so a dt for frame 12
        // precedes a pointer line for frame 12. Entries past the last event are written after the
        // loop.
        for (; t < frameTimes.size() && frameTimes[t].fromFrame <= e.frame; ++t)
            out << "dt " << frameTimes[t].fromFrame << ' ' << frameTimes[t].seconds << '\n';
        out << "pointer " << e.frame << ' ' << engine::ui::PointerPhaseName(e.phase) << ' ' << e.position.x << ' '
            << e.position.y << '\n';
    }
    for (; t < frameTimes.size(); ++t) out << "dt " << frameTimes[t].fromFrame << ' ' << frameTimes[t].seconds << '\n';
    out << "frames " << frames << '\n';
    return out.str();
}

bool PointerRecording::FromText(const std::string& text, PointerRecording& out, std::string& error) {
    out = PointerRecording{};
    std::istringstream in(text);
    std::string line;
    int number = 0;
    bool header = false, sawFrames = false;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(number) + ": " + why + " (\"" + line + "\")";
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string key;
        fields >> key;
        auto done = [&] {
            std::string rest;
            return !fields.fail() && !(fields >> rest);
        };
        if (!header) {
            int version = 0;
            fields >> version;
            if (key != kMagic || !done()) return fail("not a pointer recording");
            if (version != kVersion) return fail("recording version " + std::to_string(version) + " is not supported");
            header = true;
            continue;
        }
        if (key == "screen") {
            fields >> out.width >> out.height;
            if (!done() || out.width <= 0 || out.height <= 0 || out.width > kMaxScreen || out.height > kMaxScreen)
                return fail("screen needs a width and a height in pixels");
        } else if (key == "level") {
            fields >> out.level;
            if (!done() || out.level < 0 || out.level > kMaxLevel)
                return fail("level needs a catalogue index from 0 to " + std::to_string(kMaxLevel));
        } else if (key == "seed") {
            long long seed = -1;
            fields >> seed;
            if (!done() || seed < 0 || seed > 0xFFFFFFFFll) return fail("seed needs a whole number from 0 to 4294967295");
            out.seed = static_cast<std::uint32_t>(seed);
        } else if (key == "dt") {
            FrameTime t{};
            fields >> t.fromFrame >> t.seconds;
            if (!done() || !FrameInRange(t.fromFrame) || !std::isfinite(t.seconds) || t.seconds < 0 ||
                t.seconds > kMaxFrameSeconds)
                return fail("dt needs a frame number (" + kFrameRange + ") and a frame time in seconds (0 to 10)");
            if (!out.frameTimes.empty() && t.fromFrame <= out.frameTimes.back().fromFrame)
                return fail("frame times must come in frame order");
            out.frameTimes.push_back(t);
        } else if (key == "pointer") {
            Event e{};
            std::string phase;
            fields >> e.frame >> phase >> e.position.x >> e.position.y;
            if (!done() || !FrameInRange(e.frame) || !engine::ui::PointerPhaseFromName(phase.c_str(), e.phase) ||
                !PositionInRange(e.position.x) || !PositionInRange(e.position.y))
                return fail("pointer needs a frame number (" + kFrameRange +
                            "), down, move or up, and a position (pixels, at most 65536 either way)");
            if (!out.events.empty() && e.frame < out.events.back().frame) return fail("pointer events must come in frame order");
            out.events.push_back(e);
        } else if (key == "frames") {
            fields >> out.frames;
            if (!done() || !FrameInRange(out.frames)) return fail("frames needs a whole number from " + kFrameRange);
            sawFrames = true;
        } else {
            return fail("unknown record \"" + key + "\"");
        }
    }
    if (!header) {
        error = "not a pointer recording (empty)";
        return false;
    }
    if (!sawFrames) {
        error = "the recording does not say how many frames it lasts (no \"frames\" line)";
        return false;
    }
    return true;
}

bool PointerRecording::Write(const std::string& path, std::string& error) const {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) file << ToText();
    if (!file) {
        error = "cannot write the recording " + path;
        return false;
    }
    return true;
}

bool PointerRecording::Read(const std::string& path, PointerRecording& out, std::string& error) {
    std::string text, why;
    // A regular file within the bound: never a device or a pipe that would not end.
    if (engine::NativeFileSystem::Instance().Read(path, text, why, kMaxFileBytes) != engine::FileSystem::ReadResult::Ok) {
        error = "cannot read the recording " + path + (why.empty() ? "" : " (" + why + ")");
        return false;
    }
    if (!FromText(text, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace tubula
