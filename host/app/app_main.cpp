/*
 * Takes the program from its arguments to an exit status: parse, find the content, register the
 * host's types, then carry out the chosen action.
 */
#include "host/app/app_main.h"

#include <cstdio>
#include <variant>

#include "host/app/check_content.h"
#include "host/app/command_line.h"
#include "host/app/host_modules.h"
#include "host/app/run.h"
#include "host/app/run_files.h"

namespace host {

int runCommandLine(int argc, const char* const* argv) {
    auto parsed = parseCommandLine(argc, argv);
    if (auto* status = std::get_if<int>(&parsed)) return *status;
    const auto& command = std::get<ParsedCommandLine>(parsed);
    const auto content = useContentOfThisProgram();
    // Missing content is reported but does not end the program here; the chosen command still runs
    // and gives the exit status.
    if (!content)
        std::fprintf(stderr, "rotorfire: no content found beside the executable, under the install prefix or "
                             "in the source tree (set ROTORFIRE_CONTENT to its folder)\n");
    // Must come before the switch, since checking and running both load scenes.
    registerHostTypes();
    switch (command.action) {
    case AppAction::ListGames:
        return listGamesCommand();
    case AppAction::CheckContent:
        return checkContentCommand();
    case AppAction::Run:
        break;
    }
    return runGame(command.options);
}

} // namespace host
