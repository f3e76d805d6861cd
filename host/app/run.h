#pragma once
// A run of the game: settings, content, the World with its modules, and the frame loop on a
// window or headless, until the game quits or a frame or time limit is reached.
#include "host/app/options.h"

namespace host {

// Exit status: 0 after a clean run, 1 when the content cannot be started, 2 for bad options.
int runGame(const AppOptions& options);

// Prints the games and their scenes; exit status.
int listGamesCommand();

} // namespace host
