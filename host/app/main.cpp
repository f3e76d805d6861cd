// rotorfire: the game's executable.
#include <variant>

#include "game/register_types.h"
#include "host/app/check_content.h"
#include "host/app/command_line.h"
#include "host/app/host_modules.h"
#include "host/app/run.h"
#include "host/core/type_registry.h"
#include "sandbox/register_types.h"

// Parses first, so help or a bad argument ends the program before any type is registered. The
// types of the host, the game and the sandbox must all be registered before the switch, because
// checking and running load scenes.
int main(int argc, char** argv) {
    auto parsed = host::parseCommandLine(argc, argv);
    if (auto* status = std::get_if<int>(&parsed)) return *status;
    const auto& command = std::get<host::ParsedCommandLine>(parsed);
    host::registerHostTypes();
    // The game and the sandbox add to the same registry the host has just filled.
    game::registerTypes(host::TypeRegistry::instance());
    sandbox::registerTypes(host::TypeRegistry::instance());
    switch (command.action) {
    case host::AppAction::ListGames:
        return host::listGamesCommand();
    case host::AppAction::CheckContent:
        return host::checkContentCommand();
    case host::AppAction::Run:
        break;
    }
    return host::runGame(command.options);
}
