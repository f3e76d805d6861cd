#pragma once
// The settings-store keys a sniper mission reads, and the one switch test every effect sound of
// the campaign makes.
#include "host/storage/player_prefs.h"

namespace game {

// Effects play only when the switch holds exactly "True"; an absent or other value is silence.
inline bool effectsSoundOn() { return host::PlayerPrefs::GetString("SoundOn") == "True"; }

// The four missions are told apart by "levelno" and "levelno_4" alone (see GameManager).
inline bool isFirstMission() { return host::PlayerPrefs::GetInt("levelno") == 1; }
inline int missionKind() { return host::PlayerPrefs::GetInt("levelno_4"); }

} // namespace game
