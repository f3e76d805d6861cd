#pragma once
// Where a run finds its content and keeps its log, and the one line a player gets when the
// game fails.
//
// Content: $ROTORFIRE_CONTENT; else beside an installed executable (BIN/../share/rotorfire/
// content, or BIN/content); else the source tree's, for the executable of a build tree; else
// under the install prefix.
//
// Log: every run writes one unless --log names another file or --no-log is given, into
// $XDG_STATE_HOME/rotorfire (by default ~/.local/state/rotorfire) as rotorfire.log; the previous
// runs' logs are kept as rotorfire.1.log ... rotorfire.4.log, the oldest dropped.
#include <filesystem>
#include <optional>
#include <string>

namespace host {

struct ContentLocation {
    std::filesystem::path root;
    bool installed = false; // found beside the executable or under the install prefix
};

// `executable`: the path of the running program (/proc/self/exe); `sourceContent`,
// `buildDir` and `installedContent` as configured.
std::optional<ContentLocation> findContent(const std::filesystem::path& executable,
                                           const std::filesystem::path& sourceContent,
                                           const std::filesystem::path& buildDir,
                                           const std::filesystem::path& installedContent);
// The same for this program, as it was built; makes the choice current (and, for an installed
// game, keeps baked assets in the XDG cache home rather than in a build tree).
std::optional<ContentLocation> useContentOfThisProgram();

// $XDG_STATE_HOME/rotorfire, else $HOME/.local/state/rotorfire, else ./rotorfire-state.
std::filesystem::path defaultStateDir();
inline constexpr int keptLogs = 4;
// Moves rotorfire.log to rotorfire.1.log and so on; returns the path of the new log.
std::filesystem::path rotateLogs(const std::filesystem::path& dir, int kept = keptLogs);

// From now on, a crash (a fatal signal or an uncaught exception) prints one line naming what
// failed and where the log is, before the program ends.
void reportFatalErrors(const std::string& logPath);
// The line itself, for a signal number or an exception's text.
std::string fatalLine(const std::string& what, const std::string& logPath);

} // namespace host
