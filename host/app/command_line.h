#pragma once
// Reading the command line into AppOptions.
#include <string>
#include <variant>

#include "host/app/options.h"

namespace host {

enum class AppAction { Run, ListGames, CheckContent };

struct ParsedCommandLine {
    AppAction action = AppAction::Run;
    AppOptions options;
};

// What to do, or the exit status after help, the version or a bad argument has been printed.
using CommandLineResult = std::variant<ParsedCommandLine, int>;
CommandLineResult parseCommandLine(int argc, const char* const* argv);

// "--set KEY=VALUE": a whole-number literal is stored as an int, anything else as a string.
bool applySetting(const std::string& key, const std::string& value);

} // namespace host
