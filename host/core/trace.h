#pragma once
// Trace: JSON lines of host events, each stamped with the frame number and the game time,
// so that a run can be checked from outside ("--trace FILE") or by a test (memory capture).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace host::trace {

// True when a file or the memory capture is listening; emitters may skip building events otherwise.
bool enabled();
// Writes every following event to a file (truncated); false when it cannot be opened.
bool openFile(const std::string& path);
void closeFile();

// Keeps events in memory for tests.
void setCapture(bool on);
const std::vector<nlohmann::json>& captured();
void clearCaptured();
// Captured events of one kind, in order.
std::vector<nlohmann::json> capturedOf(std::string_view event);

// Sees every event as it is written (the app's run summary).
void setObserver(std::function<void(const nlohmann::json&)> observer);

struct Clock {
    long frame = 0;
    double time = 0;
};
// The World supplies the stamp of each event.
void setClock(std::function<Clock()> clock);

// Writes {"frame":F,"time":T,"event":EVENT, ...fields}.
void emit(std::string_view event, nlohmann::json fields = nlohmann::json::object());

} // namespace host::trace
