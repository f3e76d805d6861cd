/*
 * Gathers what happened in a run from its trace events and formats it as three lines of text.
 * RunObserver counts while the run goes on, and finish copies the counts into a RunSummary
 * together with the World's final figures. The caller sets endedBy and wallSeconds itself.
 */
#include "host/app/run_summary.h"

#include <fmt/format.h>

#include "host/core/world.h"

namespace host {

void RunObserver::onEvent(const nlohmann::json& event) {
    // The defaults let an event without these fields pass: it matches no kind, or shows as "?
    // (-1)".
    const std::string kind = event.value("event", "");
    if (kind == "scene_load") {
        scenes_.push_back(fmt::format("{} ({})", event.value("name", "?"), event.value("index", -1)));
    } else if (kind == "log") {
        const std::string level = event.value("level", "");
        if (level == "warning") ++warnings_;
        if (level == "error") ++errors_;
    }
}

void RunObserver::finish(World& world, RunSummary& summary) const {
    summary.frames = world.frameCount();
    summary.gameTime = world.time().time;
    summary.scenes = scenes_;
    summary.warnings = warnings_;
    summary.errors = errors_;
    summary.objects = world.objectCount();
}

std::string RunSummary::describe() const {
    std::string scenesText;
    for (const auto& s : scenes)
        scenesText += (scenesText.empty() ? "" : " -> ") + s;
    return fmt::format("run: {} frames, {:.2f} s of game time in {:.2f} s, ended by {}\n"
                       "run: scenes {}\n"
                       "run: {} objects at the end, {} warnings, {} errors\n",
                       frames, gameTime, wallSeconds, endedBy, scenesText.empty() ? "(none)" : scenesText,
                       objects, warnings, errors);
}

} // namespace host
