#pragma once
// The executable's whole life once the game has registered its behaviour types and bots: reads
// the command line, then lists the games, checks the content or runs. Returns the exit status.
namespace host {

int runCommandLine(int argc, const char* const* argv);

} // namespace host
