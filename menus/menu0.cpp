/*
 * Draws a main screen in the GUI pass and swaps it for a quit dialog while `isQuit` is set. Update
 * flips that flag on the back key, and OnGUI reads it to choose what to draw, so the two share no
 * other state for the dialog. Every rectangle comes from a Layout built afresh in OnGUI from the
 * cached size (SW, SH) and the live one (W, H). A press on play, more games or share stores a flag
 * and an end time, and later passes redraw that button until the time is over. Awake must run
 * first, as it fills the cached size and the audio source.
 */
#include "menus/menu0.h"

#include "host/core/screen.h"
#include "host/core/time.h"
#include "host/gui/gui.h"
#include "host/gui/gui_focus.h"
#include "host/input/input.h"
#include "host/scene/scene_list.h"
#include "menus/menu_gui.h"
#include "menus/scene_map.h"
#include "menus/sound_switches.h"
#include "options/options_screen.h"

namespace game {

using host::Rect;
namespace sw = sound_switches;

namespace {
// The clock that pressFeedback compares with, so the end times stored below have to come from it.
float now() { return host::Time::time(); }
} // namespace

// ---------------------------------------------------------------- layout

float Menu0::Layout::rightColumnX() const { return SW / 1.27f + (0.25f * SW - 0.2f * H) / 2; }
Rect Menu0::Layout::title() const {
    // The height follows the width at 313 to 837, whatever the window height: SW 1280 gives about
    // 896 by 335.
    float w = 0.7f * SW;
    return {(SW - w) / 2, 0.00251f * SH, w, w * 313 / 837};
}
Rect Menu0::Layout::play() const { return {0.11f * SW, (SH / 1.2f - 0.0002f * H) / 2, 0.35f * H, 0.35f * H}; }
// rightColumnX() centres a button 0.2 H wide in a column a quarter of SW wide. At 1280 by 720 the
// column starts near 1008, half of the spare 176 is added, and x is about 1096.
Rect Menu0::Layout::moreGames() const {
    return {rightColumnX(), (SH / 1.2f - 0.0577f * H) / 2, 0.2f * H, 0.2f * H};
}
Rect Menu0::Layout::share() const {
    return {rightColumnX(), SH / 3 + (0.5f * SH - 0.9f * H) / 2, 0.2f * H, 0.2f * H};
}
Rect Menu0::Layout::soundSwitch() const {
    return {rightColumnX(), 0.5f * SH + (0.5f * SH - 0.22f * H) / 2, 0.2f * H, 0.2f * H};
}
Rect Menu0::Layout::moreGamesFeedback() const {
    float x = rightColumnX(), y = moreGames().y;
    // The shift is a share of the position, not of the size: at 1280 by 720 it is about 5 left and
    // 4 up, while the side grows from 144 to 151.
    return {x - 0.0045f * x, y - 0.015f * y, 0.21f * H, 0.21f * H};
}
Rect Menu0::Layout::shareFeedback() const {
    float x = rightColumnX(), y = share().y;
    return {x - 0.0045f * x, y - 0.035f * y, 0.21f * H, 0.21f * H};
}
Rect Menu0::Layout::playFeedback() const {
    float y = play().y;
    return {0.105f * SW, y - 0.005f * y, 0.36f * H, 0.36f * H};
}
Rect Menu0::Layout::quitBackdrop() const { return {0, 0, SW, SH}; }
Rect Menu0::Layout::quitPanel() const {
    float w = 0.45f * SW, h = w * 382 / 540;
    return {(SW - w) / 2, (SH - h) / 2, w, h};
}
Rect Menu0::Layout::quitYes() const {
    return {(0.5f * SW - 0.17f * SH) / 1.2f, 0.55f * SH, 0.17f * SH, 0.17f * SH};
}
Rect Menu0::Layout::quitNo() const {
    return {SW / 4.2f + (0.5f * SW - 0.17f * SH) / 1.2f, 0.55f * SH, 0.17f * SH, 0.17f * SH};
}

Menu0::Layout Menu0::layout() const {
    return {SW, SH, float(host::Screen::width()), float(host::Screen::height())};
}

// ---------------------------------------------------------------- frame steps

void Menu0::Awake() {
    SW = float(host::Screen::width());
    SH = float(host::Screen::height());
    source_ = menu_gui::ownAudioSource(*this);
}

void Menu0::Start() {
    sw::applySoundRule();
    sw::normaliseBoth();
}

void Menu0::Update() {
    // While the options screen captures input, its back key must not also toggle the dialog
    // underneath.
    if (!options::capturesInput() && menu_gui::backKeyDown()) isQuit = !isQuit;
    sw::applySoundRule();
}

void Menu0::OnGUI() {
    menu_gui::useSkin(mySkin);
    if (options::capturesInput()) return; // the options screen is over this one
    Layout l = layout();
    host::GUI::DrawTexture(l.title(), title);
    if (isQuit) {
        drawQuitDialog(l);
    } else {
        host::GUIFocus::Begin("campaign menu");
        drawMainScreen(l);
        options::openButton(options::cornerButtonRect());
        host::GUIFocus::End();
    }
}

void Menu0::OnScreenSizeChanged() {
    SW = float(host::Screen::width());
    SH = float(host::Screen::height());
}

void Menu0::click() { menu_gui::oneShot(source_, buttonClick, 2); }

void Menu0::clickWhenSoundOn() {
    if (sw::isOn(sw::soundKey)) click();
}

void Menu0::drawQuitDialog(const Layout& l) {
    // Drawn back to front: the backdrop, then the panel, then the buttons, which would otherwise
    // be covered.
    host::GUI::DrawTexture(l.quitBackdrop(), texBG);
    host::GUI::DrawTexture(l.quitPanel(), texQuit);
    host::GUIFocus::Begin("campaign quit");
    if (menu_gui::button(l.quitYes(), QuitYesStyle)) host::Application::Quit();
    host::GUIFocus::DefaultNext(); // a stray press stays in the game
    if (menu_gui::button(l.quitNo(), QuitNoStyle)) isQuit = false;
    host::GUIFocus::End();
}

void Menu0::drawMainScreen(const Layout& l) {
    host::GUIFocus::DefaultNext();
    if (menu_gui::button(l.play(), PlayStyle)) {
        playbtn_org = true;
        // A press at 5.0 s is redrawn up to 5.1 s. The flag is static but the end time is a member
        // starting at 0, so a flag left by an earlier menu is dropped as soon as a new one draws
        // this screen.
        playbtnorgn = now() + 0.1f;
        sw::applySoundRule();
        host::SceneManager::LoadScene(scene_map::campaignAfterMainScreen);
        clickWhenSoundOn();
    }
    if (menu_gui::button(l.moreGames(), MoreGamesStyle)) {
        menu_gui::openLink(moreGamesLink, *this);
        playbtn_1 = true;
        morebtn = now() + 0.1f;
        clickWhenSoundOn();
    }
    if (menu_gui::button(l.share(), ShareStyle)) {
        playbtn_2 = true;
        sharebtn = now() + 0.1f;
        click(); // the share button clicks whatever the sound switch says
    }
    menu_gui::pressFeedback(playbtn_1, morebtn, l.moreGamesFeedback(), MoreGamesStyle);
    menu_gui::pressFeedback(playbtn_2, sharebtn, l.shareFeedback(), ShareStyle);
    menu_gui::pressFeedback(playbtn_org, playbtnorgn, l.playFeedback(), PlayStyle);
    if (sw::isOn(sw::soundKey)) {
        if (menu_gui::button(l.soundSwitch(), SoundOnStyle)) sw::store(sw::soundKey, false);
    } else if (menu_gui::button(l.soundSwitch(), SoundOffStyle)) {
        // clickWhenSoundOn() would stay silent here, since the key still reads off until the next
        // line stores it.
        click();
        sw::store(sw::soundKey, true);
    }
}

} // namespace game
