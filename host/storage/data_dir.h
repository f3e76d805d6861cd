#pragma once
// Where the game keeps what it writes between runs.
#include <filesystem>

namespace host {

// $XDG_DATA_HOME/rotorfire, else $HOME/.local/share/rotorfire, else ./rotorfire-data.
std::filesystem::path defaultDataDir();
// The settings file inside a data directory.
std::filesystem::path settingsFileIn(const std::filesystem::path& dir);

} // namespace host
