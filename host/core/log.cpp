/*
 * Sends each message to stderr, an optional file, a capture list and the trace, depending on which
 * are switched on. All settings live in one State shared by the whole process, which write
 * consults on each call; nothing here locks it.
 */
#include "host/core/log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/core/output_files.h"

#include "host/core/trace.h"

namespace host::log {
namespace {
struct State {
    std::FILE* file = nullptr;
    std::string path;
    bool failed = false;
    bool echo = true;
    bool capture = false;
    std::vector<Line> lines;
};
State& state() {
    static State s;
    return s;
}
const char* prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "";
    case LogLevel::Warning:
        return "warning: ";
    case LogLevel::Error:
        return "error: ";
    }
    return "";
}
const char* levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "info";
}
} // namespace

void write(LogLevel level, std::string_view text) {
    State& s = state();
    // The text is a string_view without a guaranteed terminating zero, so its length is passed
    // explicitly.
    if (s.echo) std::fprintf(stderr, "%s%.*s\n", prefix(level), int(text.size()), text.data());
    if (s.file) {
        // Flushed after each line so that write errors show up at once and lines survive a later
        // crash.
        if (std::fprintf(s.file, "%s%.*s\n", prefix(level), int(text.size()), text.data()) < 0 ||
            std::fflush(s.file) != 0) {
            // Goes to stderr even when echo is off. It comes before fclose, which could overwrite
            // errno.
            std::fprintf(stderr, "rotorfire: cannot write the log file '%s' (%s); it ends here, cut short\n",
                         s.path.c_str(), std::strerror(errno));
            std::fclose(s.file);
            s.file = nullptr;
            // Remembered after the file is closed, so logFileFailed can still report it; the next
            // openFile clears it.
            s.failed = true;
        }
    }
    if (s.capture) s.lines.push_back({level, std::string(text)});
    if (trace::enabled()) trace::emit("log", {{"level", levelName(level)}, {"text", std::string(text)}});
}

bool openFile(const std::string& path) {
    // Closes a previous file first, so its handle is not leaked.
    closeFile();
    state().file = std::fopen(path.c_str(), "a");
    state().path = path;
    state().failed = false;
    return state().file != nullptr;
}

void closeFile() {
    if (state().file) std::fclose(state().file);
    state().file = nullptr;
}

void setEcho(bool on) { state().echo = on; }
void setCapture(bool on) { state().capture = on; }
const std::vector<Line>& captured() { return state().lines; }
void clearCaptured() { state().lines.clear(); }

} // namespace host::log

bool host::logFileFailed() { return log::state().failed; }
