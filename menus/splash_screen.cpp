/*
 * Draws the splash texture over the screen in each GUI pass and reaches the campaign menu through
 * a delayed call by name.
 */
#include "menus/splash_screen.h"

#include "host/core/screen.h"
#include "host/gui/gui.h"
#include "host/scene/scene_list.h"
#include "menus/scene_map.h"
#include "menus/sound_switches.h"

namespace game {

void SplashScreen1::Start() { sound_switches::applySoundRule(); }

void SplashScreen1::OnGUI() {
    host::GUI::DrawTexture(host::Rect(0, 0, float(host::Screen::width()), float(host::Screen::height())),
                           splashTexture);
    Invoke("LoadMenueScene", handOverDelay);
}

void SplashScreen1::LoadMenueScene() {
    // Reads the switch again, so a change made during the splash counts before the menu loads.
    sound_switches::applySoundRule();
    host::SceneManager::LoadScene(scene_map::campaignMenu);
}

} // namespace game
