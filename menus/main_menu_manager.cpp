/*
 * Runs the menu as a small state machine over levels, helpBool and quit, where each operation
 * changes a flag together with the panel it stands for. The back key undoes the first flag it
 * finds set, or opens the quit dialog when none is. The level operations raise the shared lvls
 * before their scene loads, and the first two load through a delayed Invoke by method name, so
 * those strings must match the methods.
 */
#include "menus/main_menu_manager.h"

#include "ads/ad_view_scene.h"
#include "ads/ads_manager.h"
#include "host/audio/audio_listener.h"
#include "host/core/screen.h"
#include "host/gui/canvas.h"
#include "host/input/input.h"
#include "host/scene/scene_list.h"
#include "host/storage/player_prefs.h"
#include "menus/menu_gui.h"
#include "menus/scene_map.h"
#include "menus/scene_menu.h"

namespace game {

using host::PlayerPrefs;
using scene_menu::show;

namespace {
constexpr const char* kSoundKey = "sound";
constexpr const char* kLevelKey = "level";
} // namespace

void MainMenuManager::click() { menu_gui::oneShot(source_, tick, 1); }

// ---------------------------------------------------------------- frame steps

void MainMenuManager::Start() {
    // Must come first: play() below already clicks through source_.
    source_ = menu_gui::ownAudioSource(*this);
    // next is static, so it outlives the scene that set it; clearing it after use opens the panel
    // for one start only.
    if (next) {
        play();
        next = false;
    }
    Invoke("load", kBannerDelaySeconds);
    // Unlocks only; the scene starts with every lockable button locked.
    const int level = PlayerPrefs::GetInt(kLevelKey, 0);
    // With a stored level of 2, entries 0 and 1 become interactable and the rest are skipped. The
    // size test allows a scene to list fewer than kUnlockable buttons.
    for (int i = 0; i < kUnlockable && i < int(SecondUnlock.size()); ++i) {
        if (level <= i) continue;
        if (auto* go = SecondUnlock[size_t(i)].get())
            if (auto button = go->GetComponent<host::Button>()) button->interactable = true;
    }
    // Without a stored value the default of 1 turns sound on.
    const bool soundIsOn = PlayerPrefs::GetInt(kSoundKey, 1) != 0;
    show(soundOff, !soundIsOn);
    show(soundOn, soundIsOn);
    host::AudioListener::volume = soundIsOn ? 1.0f : 0.0f;
    scene_menu::followMusic(music);
}

void MainMenuManager::Update() {
    if (!host::Input::GetKeyDown(host::KeyCode::Escape)) return;
    click();
    // One step back toward the main buttons, and from there into the quit dialog.
    if (levels) {
        backLevels();
    } else if (helpBool) {
        backHelp();
    } else if (quit) {
        closeQuitDialog();
    } else {
        quit = true;
        show(QuitDialog, true);
        // The ads are optional here: without a manager the dialog still opens and the buttons
        // still hide.
        if (auto* ads = scene_menu::ads("MainMenuManager")) {
            ads->ShowVideoOrInterstitial();
            ads->ShowBanneratBottom();
        }
        show(Buttons, false);
    }
}

// Shared by the back key and No(). It makes no click itself, as both callers have already made
// one.
void MainMenuManager::closeQuitDialog() {
    quit = false;
    show(QuitDialog, false);
    if (auto* ads = scene_menu::ads("MainMenuManager")) ads->hideBanner2();
    show(Buttons, true);
}

// ---------------------------------------------------------------- button operations

void MainMenuManager::play() {
    click();
    levels = true;
    show(Scenes, true);
    show(Buttons, false);
}

void MainMenuManager::backLevels() {
    click();
    show(Buttons, true);
    show(Scenes, false);
    levels = false;
}

void MainMenuManager::help() {
    click();
    helpBool = true;
    show(HelpDialog, true);
}

void MainMenuManager::backHelp() {
    click();
    show(HelpDialog, false);
    helpBool = false;
}

void MainMenuManager::No() {
    click();
    closeQuitDialog();
}

void MainMenuManager::Yes() {
    click();
    host::Application::Quit();
}

void MainMenuManager::soundOnM() {
    click();
    show(soundOff, true);
    show(soundOn, false);
    PlayerPrefs::SetInt(kSoundKey, 0);
    PlayerPrefs::Save();
    host::AudioListener::volume = 0;
}

void MainMenuManager::soundOffM() {
    click();
    show(soundOff, false);
    show(soundOn, true);
    PlayerPrefs::SetInt(kSoundKey, 1);
    PlayerPrefs::Save();
    host::AudioListener::volume = 1;
}

void MainMenuManager::more() {
    click();
    menu_gui::openLink(moreLink, *this);
}

void MainMenuManager::Rate() {
    click();
    menu_gui::openLink(rateLink, *this);
}

void MainMenuManager::privacy() {
    click();
    menu_gui::openLink(privacyLink, *this);
}

// Sets the number the level operations count on from: lvl_load(4) followed by Level1() leaves lvls
// at 5.
void MainMenuManager::lvl_load(int i) { lvls = i; }

void MainMenuManager::Level1() {
    if (auto* ads = scene_menu::ads("MainMenuManager")) ads->ShowInterstitail();
    lvls += 1;
    click();
    show(loading, true);
    // The wait keeps this scene, with its loading panel, up for 3 s before load1 replaces it.
    Invoke("load1", kLoadDelaySeconds);
}

void MainMenuManager::Level2() {
    click();
    lvls += 1;
    show(loading, true);
    if (auto* ads = scene_menu::ads("MainMenuManager")) ads->ShowInterstitail();
    Invoke("load2", kLoadDelaySeconds);
}

// Loads at once, with no ad, loading panel or delay, unlike the other two levels.
void MainMenuManager::Level3() {
    lvls += 1;
    click();
    host::SceneManager::LoadScene(scene_map::fpsMenuLevel3);
}

void MainMenuManager::load1() { host::SceneManager::LoadScene(scene_map::fpsMenuLevel1); }
void MainMenuManager::load2() { host::SceneManager::LoadScene(scene_map::fpsMenuLevel2); }

// Reached from Start's Invoke after 1 s; without an AdViewScene instance it does nothing.
void MainMenuManager::load() {
    if (auto* view = AdViewScene::Instance.get()) view->LoadBanner();
}

} // namespace game
