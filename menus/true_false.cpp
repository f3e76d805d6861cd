/*
 * Opens links and lowers a static counter, storing the value it has after the step.
 */
#include "menus/true_false.h"

#include "host/core/screen.h"
#include "host/storage/player_prefs.h"

namespace game {

void TrueFalse::link(const std::string& url) { host::Application::OpenURL(url); }

void TrueFalse::unlock() {
    --count;
    host::PlayerPrefs::SetInt("Money", count);
}

} // namespace game
