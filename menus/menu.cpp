/*
 * Draws the level grid and handles its presses in OnGUI, reading the screen size and the unlock
 * values anew on each pass. Update turns the back key into isQuit, and the next OnGUI pass then
 * loads the campaign menu instead of drawing. A press sets a static flag and a time slightly
 * ahead, which the feedback calls at the end of the pass take up. Start fetches source_ before it
 * sets up the helicopter sound that plays through it.
 */
#include "menus/menu.h"

#include <string>
#include <utility>

#include "host/audio/audio_listener.h"
#include "host/core/screen.h"
#include "host/core/time.h"
#include "host/core/world.h"
#include "host/gui/gui_focus.h"
#include "host/input/input.h"
#include "host/scene/assets.h"
#include "host/scene/scene_list.h"
#include "host/storage/player_prefs.h"
#include "menus/menu_gui.h"
#include "menus/scene_map.h"
#include "menus/sound_switches.h"

namespace game {

using host::PlayerPrefs;
using host::Rect;
namespace sw = sound_switches;

namespace {
// Left edges of the four columns as fractions of the screen width, 0.21 apart.
constexpr float kLevelSlotA[4] = {0.13f, 0.34f, 0.55f, 0.76f};
// Each is 0.005 left of its button; as the feedback is 0.01 wider, both share a centre: 0.125 +
// 0.065 = 0.13 + 0.06 = 0.19.
constexpr float kLevelFeedbackX[2] = {0.125f, 0.335f};

float now() { return host::Time::time(); }
} // namespace

// The height is taken from W as well, which keeps the button square at any aspect ratio: a 1000 ×
// 600 screen gives x 34, y 36 and sides of 120.
Rect Menu::Layout::back() const { return {0.034f * W, 0.06f * H, 0.12f * W, 0.12f * W}; }
Rect Menu::Layout::backFeedback() const { return {0.029f * W, 0.0535f * H, 0.13f * W, 0.13f * W}; }
// The remainder picks the column and the test against 4 the row, so slot 5 lies at 0.34 W, 0.57 H.
Rect Menu::Layout::level(int slot) const {
    float b = slot < 4 ? 0.28f : 0.57f;
    return {kLevelSlotA[slot % 4] * W, b * H, 0.12f * W, 0.12f * W};
}
// Takes a level number counted from 1, not a slot; the table has entries for 1 and 2 only.
Rect Menu::Layout::levelFeedback(int level) const {
    return {kLevelFeedbackX[level - 1] * W, 0.275f * H, 0.13f * W, 0.13f * W};
}
Menu::Layout Menu::layout() { return {float(host::Screen::width()), float(host::Screen::height())}; }

void Menu::Start() {
    source_ = menu_gui::ownAudioSource(*this);
    // The switch decides here whether the repeat is set up at all; if it is off now, turning it on
    // later does not start the sound on this screen.
    if (sw::isOn(sw::soundKey)) InvokeRepeating("HeliSoundOn", 0, heliSoundPeriod);
    LoadMyResources();
}

void Menu::LoadMyResources() {
    // Pairs the address of each texture field with its resource name, so one loop can fill them
    // all.
    const std::pair<std::shared_ptr<host::Texture>*, const char*> resources[] = {
        {&mainMenuBtnBG, "buttonsBg"},
        {&missionBtn, "Play_Btn"},
        {&helpBtn, "helpBtn"},
        {&helpText, "HelpScreen"},
        {&instructionBG, "instructionBG"},
        {&musicOnText, "Music_On_Btn"},
        {&musicOffText, "Music_Off_Btn"},
        {&texShare, "Share_Btn"},
        {&texApp, "more_apps_btn"},
        {&texSoundOn, "Sound_On_Btn"},
        {&texSoundOff, "Sound_Off_Btn"},
        {&texTitle, "texTitle"},
        {&texBG, "texBG"},
        {&texQuit, "texQuit"},
        {&texTryMe, "texTryMe"},
    };
    auto& assets = gameObject().world().service<host::AssetRegistry>();
    for (const auto& [field, name] : resources) {
        host::ContentDiagnostics diag; // a missing texture is reported there and leaves the field empty
        *field = assets.get<host::Texture>(name, diag);
    }
}

void Menu::HeliSoundOn() {
    // The repeat keeps running once started, so the switch is asked again each time and turning it
    // off silences the next round.
    if (sw::isOn(sw::soundKey)) menu_gui::oneShot(source_, HeliSound, 2);
}

void Menu::Update() {
    if (!isQuit && menu_gui::backKeyDown()) isQuit = true;
    // This screen keys the master volume on the music switch.
    if (sw::isOn(sw::musicKey)) host::AudioListener::volume = 1;
    // Asked separately rather than as an else, so a stored value that counts as neither on nor off
    // leaves the volume as it is.
    if (sw::isOff(sw::musicKey)) host::AudioListener::volume = 0;
}

void Menu::clickWhenSoundOn() {
    if (sw::isOn(sw::soundKey)) menu_gui::oneShot(source_, buttonClick, 2);
}

void Menu::OnGUI() {
    menu_gui::useSkin(mySkin);
    if (isQuit) {
        host::SceneManager::LoadScene(scene_map::campaignMenu);
        return;
    }
    Layout l = layout();
    // The back key leaves through Update, so the back button needs no cancel mark.
    host::GUIFocus::Begin("campaign missions");
    if (menu_gui::button(l.back(), BackStyle)) {
        playbtn_3 = true;
        backbtn = now() + 0.1f;
        host::SceneManager::LoadScene(scene_map::campaignMenu);
    }
    host::GUIFocus::DefaultNext();
    if (menu_gui::button(l.level(0), FirstLevelStyle)) {
        playbtn_4 = true;
        firstbtn = now() + 0.05f;
        PlayerPrefs::SetInt("levelno", 1);
        host::SceneManager::LoadScene(scene_map::levelSelectFirst);
        clickWhenSoundOn();
    }
    // A level is open only when its key holds exactly its own number: levelno_2 must be 2, and any
    // other value draws the locked face.
    if (PlayerPrefs::GetInt("levelno_2") == 2) {
        if (menu_gui::button(l.level(1), FirstLevelStyle + 1)) {
            playbtn_5 = true;
            secondbtn = now() + 0.05f;
            PlayerPrefs::SetInt("levelno", 2);
            PlayerPrefs::SetInt("levelno_2", 2);
            clickWhenSoundOn();
            host::SceneManager::LoadScene(scene_map::levelSelectSecond);
        }
    } else {
        menu_gui::inertButton(l.level(1), LockedStyle);
    }
    // The third level only clicks: it has no scene of its own.
    if (PlayerPrefs::GetInt("levelno_3") == 3) {
        if (menu_gui::button(l.level(2), FirstLevelStyle + 2)) clickWhenSoundOn();
    } else {
        menu_gui::inertButton(l.level(2), LockedStyle);
    }
    if (PlayerPrefs::GetInt("levelno_4") == 4) {
        if (menu_gui::button(l.level(3), FirstLevelStyle + 3)) {
            clickWhenSoundOn();
            host::SceneManager::LoadScene(scene_map::levelSelectFourth);
        }
    } else {
        menu_gui::inertButton(l.level(3), LockedStyle);
    }
    // The lower row has no unlock keys, so its four slots are drawn locked whatever is stored.
    for (int slot = 4; slot < 8; ++slot)
        menu_gui::inertButton(l.level(slot), LockedStyle);
    host::GUIFocus::End();

    // These come after the buttons and outside the focus group, and run on every pass, not just
    // the one that saw the press.
    menu_gui::pressFeedback(playbtn_3, backbtn, l.backFeedback(), BackStyle);
    menu_gui::pressFeedback(playbtn_4, firstbtn, l.levelFeedback(1), FirstLevelStyle);
    menu_gui::pressFeedback(playbtn_5, secondbtn, l.levelFeedback(2), FirstLevelStyle + 1);
}

} // namespace game
