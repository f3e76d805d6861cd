/*
 * Finds the content directory, rotates the logs and prints one line when the program dies. The
 * content search tries candidates in a fixed order and takes the first that fits, and
 * useContentOfThisProgram makes the result current. Crash reporting works in two stages:
 * reportFatalErrors builds the messages and installs the handlers while the program is healthy,
 * and the signal handler merely writes what was prepared. It therefore has to be called after the
 * log's path is known.
 */
#include "host/app/run_files.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <system_error>
#include <unistd.h>

#include "host/scene/baked_cache.h"
#include "host/scene/content_file.h"

namespace host {

namespace fs = std::filesystem;

namespace {

bool hasGames(const fs::path& root) {
    std::error_code ec;
    return fs::is_directory(root / "games", ec);
}

// A variable that is not an absolute path is ignored. With XDG_STATE_HOME=/data/state the result
// is /data/state/rotorfire; with HOME=/home/me alone it is /home/me/.local/state/rotorfire; with
// neither, the fallback is relative to the current directory.
fs::path xdgDir(const char* variable, const char* homeRelative, const char* fallback) {
    if (const char* dir = std::getenv(variable); dir && *dir == '/') return fs::path(dir) / "rotorfire";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / homeRelative / "rotorfire";
    return fs::path(fallback);
}

// Compares the directories themselves and not their spelling, so a path through a symbolic link
// matches. A missing directory gives an error in ec and counts as different.
bool sameDir(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return !a.empty() && !b.empty() && fs::equivalent(a, b, ec);
}

} // namespace

std::optional<ContentLocation> findContent(const fs::path& executable, const fs::path& sourceContent,
                                           const fs::path& buildDir, const fs::path& installedContent) {
    // The variable wins without a check for a games folder, so a wrong path shows up later, when
    // content is read.
    if (const char* env = std::getenv("ROTORFIRE_CONTENT"); env && *env) return ContentLocation{env, false};
    const fs::path bin = executable.parent_path();
    if (!bin.empty()) {
        // Tested before the places beside the executable, so a program in the build tree uses the
        // source content and is not marked as installed.
        if (sameDir(bin, buildDir) && hasGames(sourceContent)) return ContentLocation{sourceContent, false};
        // For /opt/bin the first candidate is /opt/bin/../share/rotorfire/content, returned as
        // /opt/share/rotorfire/content.
        for (const fs::path& beside : {bin / ".." / "share" / "rotorfire" / "content", bin / "content"})
            if (hasGames(beside)) return ContentLocation{beside.lexically_normal(), true};
    }
    if (hasGames(installedContent)) return ContentLocation{installedContent, true};
    if (hasGames(sourceContent)) return ContentLocation{sourceContent, false};
    return std::nullopt;
}

std::optional<ContentLocation> useContentOfThisProgram() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    // If the link cannot be read, the empty path skips the tests beside the executable and leaves
    // the configured directories.
    auto found = findContent(ec ? fs::path() : self, ROTORFIRE_CONTENT_DIR, ROTORFIRE_BUILD_DIR,
                             ROTORFIRE_INSTALLED_CONTENT_DIR);
    if (!found) return found;
    setContentRoot(found->root);
    // A ROTORFIRE_CACHE_DIR in the environment, even an empty one, keeps this default from being
    // set.
    if (found->installed && !std::getenv("ROTORFIRE_CACHE_DIR"))
        setBakedCacheDir(xdgDir("XDG_CACHE_HOME", ".cache", "rotorfire-cache") / "baked");
    return found;
}

fs::path defaultStateDir() { return xdgDir("XDG_STATE_HOME", ".local/state", "rotorfire-state"); }

fs::path rotateLogs(const fs::path& dir, int kept) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    auto numbered = [&](int i) { return dir / ("rotorfire." + std::to_string(i) + ".log"); };
    fs::remove(numbered(kept), ec);
    // Goes from the highest number down so that no log is overwritten before it has moved: with 4
    // kept, 4 is removed, then 3 becomes 4, 2 becomes 3 and 1 becomes 2, which frees 1 for the
    // last run.
    for (int i = kept - 1; i >= 1; --i)
        if (fs::exists(numbered(i), ec)) fs::rename(numbered(i), numbered(i + 1), ec);
    const fs::path current = dir / "rotorfire.log";
    if (kept > 0 && fs::exists(current, ec)) fs::rename(current, numbered(1), ec);
    return current;
}

std::string fatalLine(const std::string& what, const std::string& logPath) {
    std::string line = "rotorfire: the game stopped: " + what;
    line += logPath.empty() ? " (no log was being written; run again with --log FILE)"
                            : "; what led to it is in " + logPath;
    return line + "\n";
}

namespace {

// Made before any crash: a signal handler may only write what is ready.
std::string& preparedSignalLine(int sig) {
    // The mask keeps the index within the 32 slots. reportFatalErrors calls this first, so the
    // array is already constructed when a handler reads it.
    static std::string lines[32];
    return lines[sig & 31];
}

std::string& logPathForReports() {
    static std::string path;
    return path;
}

void onSignal(int sig) {
    const std::string& line = preparedSignalLine(sig);
    if (!line.empty()) {
        // write may be called from a signal handler; stdio and allocation may not, as the crash
        // may have interrupted them.
        ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
        (void)written;
    }
    // With the default action restored, raising the signal again ends the process by that signal,
    // so the parent sees the real cause.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void onTerminate() {
    std::string what = "an error nothing handled";
    if (auto e = std::current_exception()) {
        // Rethrowing is how the text of the exception is reached; one that is not a std::exception
        // keeps the general wording.
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            what = std::string("an error nothing handled (") + ex.what() + ")";
        } catch (...) {
        }
    }
    const std::string line = fatalLine(what, logPathForReports());
    std::fputs(line.c_str(), stderr);
    std::signal(SIGABRT, SIG_DFL); // one line, not a second one for the abort
    std::abort();
}

} // namespace

void reportFatalErrors(const std::string& logPath) {
    logPathForReports() = logPath;
    const std::pair<int, const char*> signals[] = {{SIGSEGV, "a crash (invalid memory access)"},
                                                   {SIGBUS, "a crash (bus error)"},
                                                   {SIGFPE, "a crash (arithmetic fault)"},
                                                   {SIGILL, "a crash (illegal instruction)"},
                                                   {SIGABRT, "a crash (aborted)"}};
#ifndef ROTORFIRE_SANITIZE // the sanitizers report crashes themselves
    for (const auto& [sig, what] : signals) {
        preparedSignalLine(sig) = fatalLine(what, logPath);
        std::signal(sig, onSignal);
    }
#else
    (void)signals;
#endif
    // Outside the #ifndef, so uncaught exceptions get their line in sanitizer builds too.
    std::set_terminate(onTerminate);
}

} // namespace host
