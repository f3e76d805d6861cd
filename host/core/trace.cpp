/*
 * Builds one JSON object per event and hands it to up to three listeners: a file, an observer
 * callback and a list in memory. The functions share a single State, created on first use. emit
 * returns early when nobody listens; otherwise it stamps the event from the clock, then writes,
 * notifies and stores, in that order. A failed write drops the file but leaves the other two
 * listeners running.
 */
#include "host/core/trace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/core/output_files.h"

namespace host::trace {
namespace {
struct State {
    std::FILE* file = nullptr;
    std::string path;
    // Set by a failed write and cleared by openFile. closeFile leaves it alone, so traceFileFailed
    // still answers after the trace is closed.
    bool failed = false;
    bool capture = false;
    std::vector<nlohmann::json> events;
    std::function<Clock()> clock;
    std::function<void(const nlohmann::json&)> observer;
};
State& state() {
    static State s;
    return s;
}
} // namespace

bool enabled() { return state().file || state().capture || state().observer; }

bool openFile(const std::string& path) {
    closeFile();
    state().file = std::fopen(path.c_str(), "w");
    state().path = path;
    state().failed = false;
    return state().file != nullptr;
}

void closeFile() {
    if (state().file) std::fclose(state().file);
    state().file = nullptr;
}

void setCapture(bool on) { state().capture = on; }
const std::vector<nlohmann::json>& captured() { return state().events; }
void clearCaptured() { state().events.clear(); }

std::vector<nlohmann::json> capturedOf(std::string_view event) {
    std::vector<nlohmann::json> out;
    for (const auto& e : state().events)
        if (e.value("event", "") == event) out.push_back(e);
    return out;
}

void setObserver(std::function<void(const nlohmann::json&)> observer) {
    state().observer = std::move(observer);
}

void setClock(std::function<Clock()> clock) { state().clock = std::move(clock); }

void emit(std::string_view event, nlohmann::json fields) {
    State& s = state();
    if (!s.file && !s.capture && !s.observer) return;
    Clock c = s.clock ? s.clock() : Clock{};
    nlohmann::json line = {{"frame", c.frame}, {"time", c.time}, {"event", std::string(event)}};
    // Merged after the stamp, so a field called "frame", "time" or "event" replaces the stamped
    // one. Anything but an object is ignored.
    if (fields.is_object())
        for (auto& [k, v] : fields.items())
            line[k] = std::move(v);
    if (s.file) {
        // Indent -1 keeps the event on one line. The replace handler substitutes invalid UTF-8, on
        // which the default handler would throw.
        std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        if (std::fprintf(s.file, "%s\n", text.c_str()) < 0 || std::fflush(s.file) != 0) {
            std::fprintf(stderr,
                         "rotorfire: cannot write the trace file '%s' (%s); it ends here, cut short\n",
                         s.path.c_str(), std::strerror(errno));
            std::fclose(s.file);
            s.file = nullptr;
            s.failed = true;
        }
    }
    if (s.observer) s.observer(line);
    // Moves the object away, so this has to stay the last use of line.
    if (s.capture) s.events.push_back(std::move(line));
}

} // namespace host::trace

bool host::traceFileFailed() { return trace::state().failed; }
