#include "menus/level_manager.h"

#include "host/input/input.h"
#include "host/scene/scene_list.h"
#include "host/storage/player_prefs.h"
#include "menus/main_menu_manager.h"
#include "menus/menu_gui.h"
#include "menus/scene_map.h"
#include "menus/scene_menu.h"

namespace game {

using scene_menu::show;

void levelManager::click() { menu_gui::oneShot(source_, aud, 1); }

void levelManager::loadAfterClick(int index) {
    click();
    host::SceneManager::LoadScene(index);
}

void levelManager::Start() {
    source_ = menu_gui::ownAudioSource(*this);
    // Level 2 opens at 2 and above, level 3 above 2; lower values keep the scene's faces.
    const int level = host::PlayerPrefs::GetInt("level", 0);
    if (level >= 2) {
        show(level2Lock, false);
        show(level2UnLock, true);
    }
    if (level > 2) {
        show(level3Lock, false);
        show(level3UnLock, true);
    }
    scene_menu::followMusic(music);
}

void levelManager::Update() {
    if (host::Input::GetKeyDown(host::KeyCode::Escape)) loadAfterClick(scene_map::fpsMainMenu);
}

// The level played is told to the level through MainMenuManager's shared number, which a
// completed level stores as "level". This panel's faces count by the scene a level sits at:
// "level" 2 opens level 2, above 2 opens level 3. So a level button says the index it loads,
// and completing level 1 (index 2) opens level 2, level 2 (index 3) opens level 3.
void levelManager::playLevel(int index) {
    MainMenuManager::lvls = index;
    loadAfterClick(index);
}

void levelManager::Level1() { playLevel(scene_map::fpsPanelLevel1); }
void levelManager::Level2() { playLevel(scene_map::fpsPanelLevel2); }
void levelManager::Level3() { playLevel(scene_map::fpsPanelLevel3); }
void levelManager::back() { loadAfterClick(scene_map::fpsMainMenu); }

} // namespace game
