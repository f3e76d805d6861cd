/*
 * Holds the current store pointer without owning it, and substitutes a memory-only store while
 * that pointer is null.
 */
#include "host/storage/player_prefs.h"

namespace host {
namespace {
SettingsStore*& chosen() {
    static SettingsStore* store = nullptr;
    return store;
}
} // namespace

void PlayerPrefs::use(SettingsStore* store) { chosen() = store; }

SettingsStore& PlayerPrefs::current() {
    static SettingsStore memoryOnly;
    return chosen() ? *chosen() : memoryOnly;
}

} // namespace host
