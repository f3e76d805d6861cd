#pragma once
// The two string switches of the campaign menus, "SoundOn" and "MusicOn", and the sound rule
// they share: sound effects play only when a switch holds exactly "True", the master volume is
// muted only when it holds exactly "False".
#include <string>

namespace game::sound_switches {

inline constexpr const char* soundKey = "SoundOn";
inline constexpr const char* musicKey = "MusicOn";
inline constexpr const char* onText = "True";
inline constexpr const char* offText = "False";

bool isOn(const std::string& key);  // holds exactly "True"
bool isOff(const std::string& key); // holds exactly "False"
// Master listener volume: 0 when "SoundOn" is "False", else 1.
void applySoundRule();
// Writes the switch back as "False" when it holds "False", else as "True", and saves.
void normalise(const std::string& key);
// The menus' first-frame normalisation: "MusicOn" first, then "SoundOn".
void normaliseBoth();
// Stores a switch and saves.
void store(const std::string& key, bool on);

} // namespace game::sound_switches
