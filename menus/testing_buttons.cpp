/*
 * Moves between scenes by index: with scene 3 active, Next loads scene 4, while MainMenu goes to a
 * fixed scene.
 */
#include "menus/testing_buttons.h"

#include "host/scene/scene_list.h"
#include "menus/scene_map.h"

namespace game {

void testingbuttons::Next() {
    host::SceneManager::LoadScene(host::SceneManager::GetActiveScene().buildIndex + 1);
}
void testingbuttons::MainMenu() { host::SceneManager::LoadScene(scene_map::fpsMainMenu); }

} // namespace game
