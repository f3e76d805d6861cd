/*
 * Keeps two text switches in PlayerPrefs and derives the master volume from one of them. Storing a
 * switch leaves the volume as it is, so a change is heard only after applySoundRule.
 */
#include "menus/sound_switches.h"

#include "host/audio/audio_listener.h"
#include "host/storage/player_prefs.h"

namespace game::sound_switches {

bool isOn(const std::string& key) { return host::PlayerPrefs::GetString(key) == onText; }
bool isOff(const std::string& key) { return host::PlayerPrefs::GetString(key) == offText; }

void applySoundRule() { host::AudioListener::volume = isOff(soundKey) ? 0.0f : 1.0f; }

// Afterwards isOn and isOff are exact opposites; before, a text such as "yes" makes both false.
void normalise(const std::string& key) { store(key, !isOff(key)); }

void normaliseBoth() {
    normalise(musicKey);
    normalise(soundKey);
}

void store(const std::string& key, bool on) {
    host::PlayerPrefs::SetString(key, on ? onText : offText);
    host::PlayerPrefs::Save();
}

} // namespace game::sound_switches
