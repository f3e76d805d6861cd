/*
 * Keeps the menu's state in two flags, help and quit, each changed together with the dialog it
 * stands for. The back key and the dialog buttons work on the same flags, so either way of closing
 * leaves them in step. Start brings the switch faces and the volume in line with the stored
 * settings, and each switch then changes its faces, its stored value and the audio together.
 */
#include "menus/events_menu.h"

#include "host/audio/audio_listener.h"
#include "host/core/screen.h"
#include "host/input/input.h"
#include "host/scene/scene_list.h"
#include "menus/menu_gui.h"
#include "menus/scene_map.h"
#include "menus/scene_menu.h"
#include "menus/sound_switches.h"

namespace game {

using scene_menu::show;
namespace sw = sound_switches;

void EVENTS::click() { menu_gui::oneShot(source_, aud, 1); }

void EVENTS::Start() {
    source_ = menu_gui::ownAudioSource(*this);
    quit = false;
    // Any text but "False" turns sound on and is stored back as "True"; the music faces keep
    // the scene's state.
    const bool soundIsOn = !sw::isOff(sw::soundKey);
    host::AudioListener::volume = soundIsOn ? 1.0f : 0.0f;
    show(sndOff, !soundIsOn);
    show(sndOn, soundIsOn);
    sw::store(sw::soundKey, soundIsOn);
    scene_menu::followMusic(music);
}

void EVENTS::Update() {
    if (!host::Input::GetKeyDown(host::KeyCode::Escape)) return;
    click();
    // Help is tested first, so one press closes only the help dialog and never opens the quit
    // dialog over it.
    if (help) {
        help = false;
        show(helpdialog, false);
    } else if (quit) {
        quit = false;
        show(QuitDialog, false);
        show(buttons, true);
    } else {
        quit = true;
        show(QuitDialog, true);
        show(buttons, false);
    }
}

void EVENTS::OnTriggerEnter(host::Collider&) { host::SceneManager::LoadScene(scene_map::fpsMainMenu); }

void EVENTS::GO() {
    click();
    host::SceneManager::LoadScene(scene_map::fpsAfterMainMenu);
}

void EVENTS::Helpp() {
    click();
    help = true;
    // The main buttons stay shown while help is open, unlike with the quit dialog, so helpBack has
    // nothing to restore.
    show(helpdialog, true);
}

void EVENTS::helpBack() {
    click();
    help = false;
    show(helpdialog, false);
}

void EVENTS::No() {
    click();
    quit = false;
    show(QuitDialog, false);
    show(buttons, true);
}

void EVENTS::Yes() {
    click();
    host::Application::Quit();
}

void EVENTS::MoreGames() {
    click();
    menu_gui::openLink(moreGamesLink, *this);
}

void EVENTS::soundOn() {
    click();
    show(sndOn, false);
    show(sndOff, true);
    sw::store(sw::soundKey, false);
    host::AudioListener::volume = 0;
}

void EVENTS::soundOff() {
    click();
    show(sndOff, false);
    show(sndOn, true);
    sw::store(sw::soundKey, true);
    host::AudioListener::volume = 1;
}

void EVENTS::MusicOn() {
    click();
    show(MscOn, false);
    show(MscOff, true);
    sw::store(sw::musicKey, false);
    scene_menu::setMusic(music, false);
}

void EVENTS::MusicOff() {
    click();
    show(MscOff, false);
    show(MscOn, true);
    sw::store(sw::musicKey, true);
    // Only the sound switch changes the listener volume in this menu, which is why turning the
    // music on leaves that volume alone.
    scene_menu::setMusic(music, true);
}

void EVENTS::OnPress() { host::SceneManager::LoadScene(scene_map::fpsMainMenu); }

} // namespace game
