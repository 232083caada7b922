#include "apps/tubula/host/HostOptions.h"

#include <charconv>

#include "apps/tubula/host/PointerRecording.h"

#include "engine/services/SimulatedAdSettings.h"

namespace tubula {

namespace {

// The whole text has to be the number: "12px" stops early, "" has no digits and 99999999999
// overflows, and all three fail. A leading space or plus sign fails too. out may have been written
// even when the result is false, as "12px" leaves 12 there.
bool ParseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Splits at the first separator. With '-' a negative first number leaves an empty left half and
// fails, but "10--5" yields 10 and -5, so callers check the signs.
bool ParsePair(const std::string& text, char separator, int& a, int& b) {
    auto at = text.find(separator);
    if (at == std::string::npos) return false;
    return ParseInt(text.substr(0, at), a) && ParseInt(text.substr(at + 1), b);
}

constexpr int kMaxFrame = PointerRecording::kMaxFrame;
constexpr int kMaxPixel = PointerRecording::kMaxScreen;
const std::string kRanges = " (pixels 0 to " + std::to_string(kMaxPixel) + ", frames 0 to " + std::to_string(kMaxFrame) + ")";

bool InRange(int v, int max) { return v >= 0 && v <= max; }

// "X,Y,..." of `count` whole numbers, each a pixel coordinate on a screen.
bool ParseList(const std::string& text, int count, int* out) {
    std::size_t start = 0;
    for (int i = 0; i < count; ++i) {
        const std::size_t end = i + 1 < count ? text.find(',', start) : text.size();
        if (end == std::string::npos || !ParseInt(text.substr(start, end - start), out[i]) || !InRange(out[i], kMaxPixel))
            return false;
        start = end + 1;
    }
    return true;
}

// "X,Y@FRAME" (a tap) or "X0,Y0,X1,Y1@FROM-TO" (a drag).
bool ParseTimedTouch(const std::string& text, bool drag, ScriptedDrag& out) {
    const auto at = text.find('@');
    if (at == std::string::npos) return false;
    const std::string where = text.substr(0, at), when = text.substr(at + 1);
    int p[4] = {0, 0, 0, 0};
    if (!ParseList(where, drag ? 4 : 2, p)) return false;
    out.x0 = p[0], out.y0 = p[1];
    out.x1 = drag ? p[2] : p[0], out.y1 = drag ? p[3] : p[1];
    if (!drag) {
        if (!ParseInt(when, out.from) || !InRange(out.from, kMaxFrame)) return false;
        out.to = out.from + 2;
        return true;
    }
    return ParsePair(when, '-', out.from, out.to) && InRange(out.from, kMaxFrame) && InRange(out.to, kMaxFrame) &&
           out.to > out.from;
}

// Zero is refused because width and height use it to mean the mode's default.
bool ParseSize(const std::string& text, int& w, int& h) {
    return ParsePair(text, 'x', w, h) && w > 0 && h > 0 && w <= 8192 && h <= 8192;
}

}  // namespace

int HostOptions::FrameBudget() const {
    if (frames >= 0) return frames;
    // A window that owes a screenshot needs a last frame, so it gets a limit too: --window
    // --screenshot a.png without --frames ends after 120. An explicit 0 is a real budget and was
    // returned above.
    return mode == HostMode::Window && screenshotPath.empty() ? -1 : kDefaultHeadlessFrames;
}

// Portrait phone shape by default: the game is made for 9:16.
int HostOptions::Width() const { return width > 0 ? width : (mode == HostMode::Screenshot ? 1080 : 540); }
int HostOptions::Height() const { return height > 0 ? height : (mode == HostMode::Screenshot ? 1920 : 960); }

bool ParseHostOptions(const std::vector<std::string>& args, HostOptions& out, std::string& error) {
    out = HostOptions{};
    bool window = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--headless") {
            if (out.mode == HostMode::Screenshot) {
                error = "--headless and --screenshot exclude each other";
                return false;
            }
            out.mode = HostMode::Headless;
        } else if (a == "--window") {
            window = true;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            if (!ParseInt(v, out.frames) || !InRange(out.frames, kMaxFrame)) {
                error = "--frames needs a whole number of frames from 0 to " + std::to_string(kMaxFrame) + " (got \"" + v +
                        "\")";
                return false;
            }
        } else if (a == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (a == "--screenshot") {
            if (out.mode == HostMode::Headless) {
                error = "--headless and --screenshot exclude each other";
                return false;
            }
            if (!value(out.screenshotPath)) return false;
            out.mode = HostMode::Screenshot;
        } else if (a == "--size") {
            if (!value(v)) return false;
            if (!ParseSize(v, out.width, out.height)) {
                error = "--size needs WIDTHxHEIGHT in pixels, e.g. 1080x1920 (got \"" + v + "\")";
                return false;
            }
        } else if ((a == "--tap" || a == "--drag") && i + 1 < args.size() &&
                   args[i + 1].find('@') != std::string::npos) {
            value(v);
            ScriptedDrag touch;
            if (!ParseTimedTouch(v, a == "--drag", touch)) {
                error = (a == "--drag" ? "--drag needs X0,Y0,X1,Y1@FROM-TO with FROM before TO"
                                       : "--tap needs X,Y@FRAME") +
                        kRanges + "; got \"" + v + "\"";
                return false;
            }
            out.drags.push_back(touch);
        } else if (a == "--drag") {
            error = "--drag needs X0,Y0,X1,Y1@FROM-TO";
            return false;
        } else if (a == "--tap") {
            if (!value(v)) return false;
            int x = 0, y = 0;
            if (!ParsePair(v, ',', x, y) || !InRange(x, kMaxPixel) || !InRange(y, kMaxPixel)) {
                error = "--tap needs X,Y in pixels from the top-left, 0 to " + std::to_string(kMaxPixel) + " (got \"" + v +
                        "\")";
                return false;
            }
            out.taps.emplace_back(x, y);
        } else if (a == "--record") {
            if (!value(out.recordPath)) return false;
        } else if (a == "--replay") {
            if (!value(out.replayPath)) return false;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            long long seed = -1;
            const char* end = v.data() + v.size();
            auto [ptr, ec] = std::from_chars(v.data(), end, seed);
            if (ec != std::errc() || ptr != end || seed < 0 || seed > 0xFFFFFFFFll) {
                error = "--seed needs a whole number from 0 to 4294967295 (got \"" + v + "\")";
                return false;
            }
            out.seed = seed;
        } else if (a == "--scene") {
            if (!value(out.scene)) return false;
        } else if (a == "--content") {
            if (!value(out.contentDir)) return false;
        } else if (a == "--ads") {
            if (!value(v)) return false;
            engine::services::SimulatedAdSettings check;
            std::string why;
            if (!check.ApplyOverrides(v, why)) {
                error = "--ads: " + why;
                return false;
            }
            out.ads = out.ads.empty() ? v : out.ads + "," + v;
        } else if (a == "--offline") {
            out.offline = true;
        } else {
            error = "unknown option \"" + a + "\"";
            return false;
        }
    }
    if (!out.recordPath.empty() && !out.replayPath.empty()) {
        error = "--record and --replay exclude each other";
        return false;
    }
    if (!out.replayPath.empty() && (!out.taps.empty() || !out.drags.empty())) {
        error = "--replay and scripted touches (--tap, --drag) exclude each other";
        return false;
    }
    if (window) {
        if (out.mode == HostMode::Headless) {
            error = "--window and --headless exclude each other";
            return false;
        }
        out.mode = HostMode::Window;  // a --screenshot is then taken of the window's last frame
    }
    return true;
}

std::string HostUsage(const std::string& program) {
    return "usage: " + program +
           " [--headless --frames N | --screenshot FILE --frames N [--size WxH]] [--data-dir DIR]"
           " [--scene content/scenes/Showcase.json] [--content DIR] [--ads K=V,...] [--offline]\n"
           "  (no option)        a window; the mouse acts as a finger, Esc quits\n"
           "  --headless         no window: runs N frames (default 120) at 1/60 s\n"
           "  --screenshot FILE  renders N frames offscreen (no display needed) and writes a PNG\n"
           "  --window           with --screenshot: the window's last frame instead of an offscreen one\n"
           "  --size WxH         the drawable size (window 540x960, screenshot 1080x1920)\n"
           "  --data-dir DIR     where saved state lives (default $XDG_DATA_HOME/tubula)\n"
           "  --scene FILE       opens this scene file instead of the first scene of content/build.json\n"
           "  --content DIR      the content folder (default: ./content, or the one beside the program)\n"
           "  --tap X,Y          headless or screenshot: taps there (pixels from the top-left); repeatable\n"
           "  --tap X,Y@F        the same in frame F\n"
           "  --drag X0,Y0,X1,Y1@F-T  presses in frame F, slides to X1,Y1 over ten frames, lifts in frame T\n"
           "                     (pixels 0 to 16384, frames 0 to 1000000000)\n"
           "  --ads K=V,...      the simulated ad network: fill, latency, fail-load, fail-show, close-after,\n"
           "                     video, skip-after, banner, lost-close, duplicate-close, late-reward (0..1 or seconds), seed\n"
           "  --offline          the device reports no network\n"
           "  --record FILE      writes the pointer stream (with screen, level, seed, frame times) to FILE\n"
           "  --replay FILE      plays a recording back, headless or in the window, from its own start\n"
           "  --seed N           the random seed of a recorded run (default: from the clock)\n";
}

}  // namespace tubula
