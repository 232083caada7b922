#pragma once
// Console lines through one sink. Tests swap the sink to read what the game said.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Debug lines reach the console only when debug logging is on (TUBULA_LOG_DEBUG=1 in the
// environment, or SetDebugLogging); a sink set by a test sees them all.
enum class LogLevel { Info, Warning, Error, Debug };

using LogSink = std::function<void(LogLevel, std::string_view)>;

// Replaces the sink (nullptr restores the console) and returns the previous one.
LogSink SetLogSink(LogSink sink);
void WriteLog(LogLevel level, std::string_view line);
void SetDebugLogging(bool on);
bool DebugLogging();

// Booleans are written "True" / "False", as the game's log lines expect.
inline std::string ToLogString(bool b) { return b ? "True" : "False"; }
inline std::string ToLogString(const char* s) { return s; }
inline std::string ToLogString(std::string_view s) { return std::string(s); }
inline std::string ToLogString(const std::string& s) { return s; }
template <typename T>
std::string ToLogString(const T& v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

template <typename... Parts>
std::string Concat(const Parts&... parts) {
    std::string s;
    (s.append(ToLogString(parts)), ...);
    return s;
}

template <typename... Parts>
void Log(const Parts&... parts) { WriteLog(LogLevel::Info, Concat(parts...)); }
template <typename... Parts>
void LogWarning(const Parts&... parts) { WriteLog(LogLevel::Warning, Concat(parts...)); }
template <typename... Parts>
void LogError(const Parts&... parts) { WriteLog(LogLevel::Error, Concat(parts...)); }
template <typename... Parts>
void LogDebug(const Parts&... parts) { WriteLog(LogLevel::Debug, Concat(parts...)); }

// Collects log lines while alive; restores the previous sink after.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    struct Line { LogLevel level; std::string text; };
    const std::vector<Line>& Lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    std::size_t Count(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    LogSink previous_;
};

}  // namespace engine
