#include "host/core/log.h"

#include <cstdio>

#include "host/core/trace.h"

namespace host::log {
namespace {
struct State {
    std::FILE* file = nullptr;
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
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    }
    return "";
}
const char* levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "info";
}
} // namespace

void write(LogLevel level, std::string_view text) {
    State& s = state();
    if (s.echo) std::fprintf(stderr, "%s%.*s\n", prefix(level), int(text.size()), text.data());
    if (s.file) {
        std::fprintf(s.file, "%s%.*s\n", prefix(level), int(text.size()), text.data());
        std::fflush(s.file);
    }
    if (s.capture) s.lines.push_back({level, std::string(text)});
    if (trace::enabled()) trace::emit("log", {{"level", levelName(level)}, {"text", std::string(text)}});
}

bool openFile(const std::string& path) {
    closeFile();
    state().file = std::fopen(path.c_str(), "a");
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
