#pragma once
// The host's text log: one line per message to stderr, to the --log file when one is open,
// and to the trace as a "log" event. Tests can capture the lines.
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace host {

enum class LogLevel { Info, Warning, Error };

namespace log {
void write(LogLevel level, std::string_view text);
inline void info(std::string_view text) { write(LogLevel::Info, text); }
inline void warn(std::string_view text) { write(LogLevel::Warning, text); }
inline void error(std::string_view text) { write(LogLevel::Error, text); }

template <class... A>
void infof(fmt::format_string<A...> f, A&&... a) { info(fmt::format(f, std::forward<A>(a)...)); }
template <class... A>
void warnf(fmt::format_string<A...> f, A&&... a) { warn(fmt::format(f, std::forward<A>(a)...)); }
template <class... A>
void errorf(fmt::format_string<A...> f, A&&... a) { error(fmt::format(f, std::forward<A>(a)...)); }

// Opens (appends to) a log file besides stderr; false when it cannot be opened.
bool openFile(const std::string& path);
void closeFile();
// stderr output on or off (tests turn it off to keep their output readable).
void setEcho(bool on);

struct Line {
    LogLevel level;
    std::string text;
};
// Lines written since the last clear, kept while capture is on.
void setCapture(bool on);
const std::vector<Line>& captured();
void clearCaptured();
} // namespace log

// The behaviours' face of the log.
struct Debug {
    static void Log(std::string_view text) { log::info(text); }
    static void LogWarning(std::string_view text) { log::warn(text); }
    static void LogError(std::string_view text) { log::error(text); }
};

} // namespace host
