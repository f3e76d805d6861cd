#pragma once
// What a run did, printed by --summary so a headless run tells what happened.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace host {

class World;

struct RunSummary {
    long frames = 0;
    double gameTime = 0;
    double wallSeconds = 0;
    std::vector<std::string> scenes; // each scene loaded, in order
    int warnings = 0;
    int errors = 0;
    size_t objects = 0;
    std::string endedBy; // "quit", "frames", "seconds", "window"

    std::string describe() const;
};

// Counts scene loads and log lines from the events of a run.
class RunObserver {
public:
    void onEvent(const nlohmann::json& event);
    void finish(World& world, RunSummary& summary) const;

private:
    std::vector<std::string> scenes_;
    int warnings_ = 0;
    int errors_ = 0;
};

} // namespace host
