/*
 * Draws one of three screens in the GUI pass, chosen by three flags. `isQuit` with `mainscreen`
 * shows the quit dialog; otherwise `chkforlevel` picks the level screen over the main one. Update
 * changes the flags on the back key, and buttons change them while drawing, so a new screen
 * appears from the next pass on. The unlock state and the chosen mission live in PlayerPrefs,
 * which is how the choice outlasts the scene load. Update also enables or disables the audio
 * source by the stored switches each frame.
 */
#include "menus/menu_korvex.h"

#include <algorithm>

#include "host/core/screen.h"
#include "host/core/time.h"
#include "host/gui/gui.h"
#include "host/gui/gui_focus.h"
#include "host/input/input.h"
#include "host/scene/scene_list.h"
#include "host/storage/player_prefs.h"
#include "menus/menu_gui.h"
#include "menus/scene_map.h"
#include "menus/sound_switches.h"
#include "options/options_screen.h"

namespace game {

using host::PlayerPrefs;
using host::Rect;
namespace sw = sound_switches;

namespace {
// Fractions of W. The step is 0.21 and a button is 0.12 wide, which leaves a gap of 0.09 between
// neighbours.
constexpr float kLevelSlotA[4] = {0.13f, 0.34f, 0.55f, 0.76f};
constexpr float kLiveRowB = 0.28f;
constexpr float kLockedRowB = 0.57f;
// Each value is 0.005 left of its slot; with a width of 0.13 instead of 0.12 the enlarged copy
// keeps the same centre: 0.125 + 0.065 = 0.13 + 0.06.
constexpr float kLevelFeedbackX[3] = {0.125f, 0.335f, 0.545f};
constexpr float kTallestBand = 3.0f / 4.0f; // height over width of the band a tall window lays out in

float now() { return host::Time::time(); }
} // namespace

// ---------------------------------------------------------------- layout

Rect Menu_Korvex::Layout::title() const {
    return band({0.15f * SW, 0.0251f * SH, 0.7f * SW, 0.7f * SW * 196 / 604});
}
Rect Menu_Korvex::Layout::moreGames() const {
    return band(
        {SW / 1.27f + (0.25f * SW - 0.2f * H) / 2, SH / 3 + (0.5f * SH - 0.9f * H) / 2, 0.2f * H, 0.2f * H});
}
Rect Menu_Korvex::Layout::play() const {
    return band({0.11f * SW, (SH / 1.2f - 0.0002f * H) / 2, 0.35f * H, 0.35f * H});
}
Rect Menu_Korvex::Layout::soundSwitch() const {
    return band(
        {SW / 1.27f + (0.25f * SW - 0.2f * H) / 2, (SH / 1.2f - 0.0577f * H) / 2, 0.2f * H, 0.2f * H});
}
// Drawn over the sound switch, not over the more games button.
Rect Menu_Korvex::Layout::moreGamesFeedback() const {
    // Already moved down by `top`, so the result must not go through band() again.
    Rect s = soundSwitch();
    return {s.x - 0.0045f * s.x, s.y - 0.015f * s.y, 0.21f * H, 0.21f * H};
}
Rect Menu_Korvex::Layout::playFeedback() const {
    float y = (SH / 1.2f - 0.0002f * H) / 2;
    return band({0.105f * SW, y - 0.005f * y, 0.36f * H, 0.36f * H});
}
Rect Menu_Korvex::Layout::back() const { return band({0.034f * W, 0.06f * H, 0.12f * W, 0.12f * W}); }
Rect Menu_Korvex::Layout::backFeedback() const {
    return band({0.029f * W, 0.0535f * H, 0.13f * W, 0.13f * W});
}
Rect Menu_Korvex::Layout::level(int slot) const {
    // Slot 5, for example, is column 1 of the locked row: x is 0.34 W and y is 0.57 H.
    float b = slot < 4 ? kLiveRowB : kLockedRowB;
    return band({kLevelSlotA[slot % 4] * W, b * H, 0.12f * W, 0.12f * W});
}
Rect Menu_Korvex::Layout::levelFeedback(int level) const {
    // Levels count from 1 and the table holds three, so any level outside 1 to 3 would read past
    // it.
    return band({kLevelFeedbackX[level - 1] * W, 0.275f * H, 0.13f * W, 0.13f * W});
}
// SH is the band's height here; adding `top` twice gives back the whole window, and skipping
// band() keeps the origin at 0.
Rect Menu_Korvex::Layout::quitBackdrop() const { return {0, 0, SW, SH + 2 * top}; }
Rect Menu_Korvex::Layout::quitPanel() const {
    float w = 0.45f * SW, h = w * 382 / 540;
    return band({(SW - w) / 2, (SH - h) / 2, w, h});
}
Rect Menu_Korvex::Layout::quitYes() const {
    return band({(0.5f * SW - 0.17f * SH) / 1.2f, 0.55f * SH, 0.17f * SH, 0.17f * SH});
}
Rect Menu_Korvex::Layout::quitNo() const {
    return band({SW / 4.2f + (0.5f * SW - 0.17f * SH) / 1.2f, 0.55f * SH, 0.17f * SH, 0.17f * SH});
}

Rect Menu_Korvex::Layout::band(Rect r) const {
    r.y += top;
    return r;
}

// A window taller than 4:3 lays the menu out in a 4:3 band across its middle: the rectangles
// above were made for phone screens, and on a tall desktop window the buttons on the right run
// off its edge and into each other.
Menu_Korvex::Layout Menu_Korvex::layout() const {
    const float W = float(host::Screen::width()), H = float(host::Screen::height());
    // A 1000 by 1000 window gets a band 750 high with `top` at 125. At 1280 by 720 the limit would
    // be 960, so the height stays 720 and `top` is 0.
    const float bandSH = std::min(SH, SW * kTallestBand), bandH = std::min(H, W * kTallestBand);
    return {SW, bandSH, W, bandH, (SH - bandSH) / 2};
}

void Menu_Korvex::OnScreenSizeChanged() {
    SW = float(host::Screen::width());
    SH = float(host::Screen::height());
}

// ---------------------------------------------------------------- frame steps

void Menu_Korvex::Awake() {
    SW = float(host::Screen::width());
    SH = float(host::Screen::height());
    source_ = menu_gui::ownAudioSource(*this);
}

void Menu_Korvex::Start() {
    morebtn = backbtn = firstbtn = secondbtn = thirdbtn = 0;
    playbtn_1 = playbtn_3 = playbtn_4 = playbtn_5 = playbtn_10 = false;
    // `chkforlevel` is left out on purpose of this reset: it decides which screen a returning
    // player sees.
    mainscreen = false;
    host::Time::setTimeScale(1);
    sw::applySoundRule();
    if (auto* s = source_.get()) {
        if (sw::isOn(sw::soundKey)) s->setEnabled(true);
        if (sw::isOff(sw::soundKey)) s->setEnabled(false);
    }
    sw::normaliseBoth();
}

void Menu_Korvex::Update() {
    // Read every frame, so a stored 1 keeps asking for the level screen. The back key branch below
    // therefore has to store 0 as well as clear the flag, or the next Update would set it again.
    if (PlayerPrefs::GetInt("returnfrommenu") == 1) chkforlevel = true;
    if (!options::capturesInput() && menu_gui::backKeyDown()) {
        if (auto* s = source_.get()) s->Play();
        // On the main screen this one flip opens or closes the dialog. On the level screen the
        // second flip below cancels it, so the key leads back to the main screen with no dialog.
        isQuit = !isQuit;
        if (!chkforlevel && !mainscreen) mainscreen = true;
        if (chkforlevel) {
            PlayerPrefs::SetInt("returnfrommenu", 0);
            chkforlevel = false;
            isQuit = !isQuit;
        }
    }
    sw::applySoundRule();
    followSwitches();
}

// The sound switch first, then the music switch, which has the last word on the loop.
void Menu_Korvex::followSwitches() {
    auto* s = source_.get();
    if (!s) return;
    if (sw::isOn(sw::soundKey)) s->setEnabled(true);
    if (sw::isOff(sw::soundKey)) s->setEnabled(false);
    // With sound off and music on the source ends up enabled; with sound on and music off it ends
    // up disabled. The sound result stands only if neither music test passes.
    if (sw::isOn(sw::musicKey)) s->setEnabled(true);
    if (sw::isOff(sw::musicKey)) s->setEnabled(false);
}

void Menu_Korvex::OnGUI() {
    menu_gui::useSkin(mySkin);
    if (options::capturesInput()) return; // the options screen is over this one
    Layout l = layout();
    if (isQuit) {
        // `isQuit` alone draws nothing; the dialog needs `mainscreen` too, which Update sets when
        // the back key is pressed on the main screen.
        if (mainscreen) drawQuitDialog(l);
        return;
    }
    if (chkforlevel)
        drawLevelScreen(l);
    else
        drawMainScreen(l);
    levelFeedbacks(l);
}

// Registered by name in Reflect. It plays without asking the sound switch.
void Menu_Korvex::HeilSoundFunction() { menu_gui::oneShot(source_, HeliSound1, 1); }

void Menu_Korvex::click(float volumeScale) { menu_gui::oneShot(source_, buttonClick, volumeScale); }

void Menu_Korvex::clickWhenSoundOn() {
    if (sw::isOn(sw::soundKey)) click(1);
}

// ---------------------------------------------------------------- screens

void Menu_Korvex::drawMainScreen(const Layout& l) {
    host::GUI::DrawTexture(l.title(), title);
    host::GUIFocus::Begin("campaign menu");
    if (menu_gui::button(l.moreGames(), MoreGamesStyle)) {
        menu_gui::openLink(moreGamesLink, *this);
        playbtn_1 = true;
        morebtn = now() + 0.1f;
        clickWhenSoundOn();
    }
    host::GUIFocus::DefaultNext();
    if (menu_gui::button(l.play(), PlayStyle)) {
        playbtn_org = true;
        playbtnorgn = now() + 0.1f;
        mainscreen = false;
        sw::applySoundRule();
        // Play loads no scene; it only turns the next pass over to the level screen.
        chkforlevel = true;
        click(2); // whatever the sound switch says
    }
    options::openButton(options::cornerButtonRect());
    menu_gui::pressFeedback(playbtn_1, morebtn, l.moreGamesFeedback(), MoreGamesStyle);
    // Not drawn on the level screen, so the flag set by play can stay true until the main screen
    // returns; by then the end time has usually passed and it is just cleared.
    menu_gui::pressFeedback(playbtn_org, playbtnorgn, l.playFeedback(), PlayStyle);
    if (sw::isOn(sw::soundKey)) {
        if (menu_gui::button(l.soundSwitch(), SoundOnStyle)) sw::store(sw::soundKey, false);
    } else if (menu_gui::button(l.soundSwitch(), SoundOffStyle)) {
        click(1);
        sw::store(sw::soundKey, true);
    }
    host::GUIFocus::End();
}

// The back key leaves this screen (Update), so the back button needs no cancel mark.
void Menu_Korvex::drawLevelScreen(const Layout& l) {
    host::GUIFocus::Begin("campaign missions");
    if (menu_gui::button(l.back(), BackStyle)) {
        playbtn_3 = true;
        backbtn = now() + 0.1f;
        chkforlevel = false;
    }
    host::GUIFocus::DefaultNext();
    // "levelno" and "levelno_4" together identify the mission: 1 and 4 for the first, 2 and 4 for
    // the second, 2 and 5 for the third, 2 and 6 for the fourth. Changing one value alone could
    // make two missions look the same.
    if (menu_gui::button(l.level(0), FirstLevelStyle)) {
        PlayerPrefs::SetInt("levelno", 1);
        host::SceneManager::LoadScene(scene_map::missionScene(1));
        PlayerPrefs::SetInt("levelno_4", 4);
        clickWhenSoundOn();
        playbtn_4 = true;
        firstbtn = now() + 0.05f;
    }
    // A level is live only when its key holds exactly the expected number; a key never stored
    // leaves the locked picture, which takes no focus.
    if (PlayerPrefs::GetInt("levelno_2") == 2) {
        if (menu_gui::button(l.level(1), FirstLevelStyle + 1)) {
            playbtn_5 = true;
            secondbtn = now() + 0.05f;
            PlayerPrefs::SetInt("levelno", 2);
            PlayerPrefs::SetInt("levelno_4", 4);
            clickWhenSoundOn();
            host::SceneManager::LoadScene(scene_map::missionScene(2));
        }
    } else {
        menu_gui::inertButton(l.level(1), LockedStyle);
    }
    if (PlayerPrefs::GetInt("levelno_3") == 3) {
        if (menu_gui::button(l.level(2), FirstLevelStyle + 2)) {
            playbtn_10 = true;
            thirdbtn = now() + 0.05f;
            PlayerPrefs::SetInt("levelno", 2);
            PlayerPrefs::SetInt("levelno_3", 3);
            PlayerPrefs::SetInt("levelno_4", 5);
            clickWhenSoundOn();
            host::SceneManager::LoadScene(scene_map::missionScene(3));
        }
    } else {
        menu_gui::inertButton(l.level(2), LockedStyle);
    }
    // The fourth level is unlocked by "levelno_5", because "levelno_4" is taken by the mission
    // choice above.
    if (PlayerPrefs::GetInt("levelno_5") == 5) {
        if (menu_gui::button(l.level(3), FirstLevelStyle + 3)) {
            PlayerPrefs::SetInt("levelno", 2);
            // This is the value the third slot tests for, so choosing the fourth level leaves the
            // third one live too.
            PlayerPrefs::SetInt("levelno_3", 3);
            PlayerPrefs::SetInt("levelno_4", 6);
            clickWhenSoundOn();
            host::SceneManager::LoadScene(scene_map::missionScene(4));
        }
    } else {
        menu_gui::inertButton(l.level(3), LockedStyle);
    }
    for (int slot = 4; slot < 8; ++slot)
        menu_gui::inertButton(l.level(slot), LockedStyle);
    host::GUIFocus::End();
}

void Menu_Korvex::drawQuitDialog(const Layout& l) {
    // Runs on every pass while the dialog is up, so whatever closes the dialog has to call Play
    // again: the No button does it below and the back key does it in Update.
    if (auto* s = source_.get()) s->Stop();
    host::GUI::DrawTexture(l.quitBackdrop(), texBG);
    host::GUI::DrawTexture(l.quitPanel(), texQuit);
    host::GUIFocus::Begin("campaign quit");
    if (menu_gui::button(l.quitYes(), QuitYesStyle)) host::Application::Quit();
    host::GUIFocus::DefaultNext(); // a stray press stays in the game
    if (menu_gui::button(l.quitNo(), QuitNoStyle)) {
        // The next back key press on the main screen sets this again before the dialog is drawn.
        mainscreen = false;
        if (auto* s = source_.get()) s->Play();
        isQuit = !isQuit;
    }
    host::GUIFocus::End();
}

// Runs on either screen while no dialog shows.
void Menu_Korvex::levelFeedbacks(const Layout& l) {
    // The back button clears `chkforlevel` when pressed, so its feedback has to be drawn over the
    // main screen that follows.
    menu_gui::pressFeedback(playbtn_3, backbtn, l.backFeedback(), BackStyle);
    menu_gui::pressFeedback(playbtn_4, firstbtn, l.levelFeedback(1), FirstLevelStyle);
    menu_gui::pressFeedback(playbtn_5, secondbtn, l.levelFeedback(2), FirstLevelStyle + 1);
    menu_gui::pressFeedback(playbtn_10, thirdbtn, l.levelFeedback(3), FirstLevelStyle + 2);
}

} // namespace game
