#pragma once
// Pieces the menus built from scene objects share: showing and hiding their panels, the menu
// music that follows "MusicOn", and the ad manager they ask for ads.
#include "host/audio/audio_source.h"
#include "host/core/game_object.h"
#include "host/core/ref.h"

namespace game {
class AdsManager;
}

namespace game::scene_menu {

// Sets a panel active or inactive; a missing panel is skipped.
void show(const host::Ref<host::GameObject>& panel, bool on);
// The music source plays unless "MusicOn" holds exactly "False".
void followMusic(const host::Ref<host::AudioSource>& music);
// Turns the music source on or off.
void setMusic(const host::Ref<host::AudioSource>& music, bool on);
// The run's ad manager, or nullptr (with a warning naming the caller) when no scene has one.
AdsManager* ads(const char* caller);

} // namespace game::scene_menu
