#include "engine/base/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace engine {
namespace {
LogSink& Sink() {
    static LogSink sink;
    return sink;
}
bool& DebugFlag() {
    // Runs once, on first use: unset, empty or "0" means off. SetDebugLogging also comes through
    // here, so its value lands after the environment's and wins.
    static bool on = [] {
        const char* value = std::getenv("TUBULA_LOG_DEBUG");
        return value && std::strcmp(value, "0") != 0 && *value;
    }();
    return on;
}
}  // namespace

LogSink SetLogSink(LogSink sink) {
    LogSink old = std::move(Sink());
    Sink() = std::move(sink);
    return old;
}

void WriteLog(LogLevel level, std::string_view line) {
    if (auto& sink = Sink()) {
        sink(level, line);
        return;
    }
    if (level == LogLevel::Debug && !DebugFlag()) return;
#ifdef __EMSCRIPTEN__
    // The page turns everything on stderr into console errors: a warning is a warning there.
    if (level == LogLevel::Warning) {
        emscripten_log(EM_LOG_CONSOLE | EM_LOG_WARN, "Warning: %.*s", static_cast<int>(line.size()), line.data());
        return;
    }
#endif
    std::FILE* out = level == LogLevel::Info ? stdout : stderr;
    const char* prefix = level == LogLevel::Error     ? "Error: "
                         : level == LogLevel::Warning ? "Warning: "
                         : level == LogLevel::Debug   ? "Debug: "
                                                      : "";
    std::fprintf(out, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
    std::fflush(out);
}

void SetDebugLogging(bool on) { DebugFlag() = on; }
bool DebugLogging() { return DebugFlag(); }

LogCapture::LogCapture() {
    previous_ = SetLogSink([this](LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); });
}
LogCapture::~LogCapture() { SetLogSink(std::move(previous_)); }

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }
std::size_t LogCapture::Count(std::string_view fragment) const {
    std::size_t n = 0;
    for (const auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
