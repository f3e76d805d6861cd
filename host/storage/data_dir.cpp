#include "host/storage/data_dir.h"

#include <cstdlib>

namespace host {

std::filesystem::path defaultDataDir() {
    // A relative XDG_DATA_HOME is invalid and ignored, as the base directory rules ask.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "rotorfire";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "rotorfire";
    return std::filesystem::path(".") / "rotorfire-data";
}

std::filesystem::path settingsFileIn(const std::filesystem::path& dir) { return dir / "settings.json"; }

} // namespace host
