// The pause, failure and mission-complete dialogs, the pause button and the press feedback of
// the dialog buttons. Every button that leaves a dialog sets the time scale back to 1; the end
// dialogs freeze the game a moment after they open.
#include <algorithm>
#include <string>

#include "enemies/air/helidestoryscript.h"
#include "host/audio/audio_listener.h"
#include "host/core/screen.h"
#include "host/core/time.h"
#include "host/gui/gui.h"
#include "host/gui/gui_focus.h"
#include "host/scene/scene_list.h"
#include "mission/game_manager.h"
#include "mission/mission_keys.h"
#include "options/options_screen.h"

namespace game {

using host::GUI;
using host::PlayerPrefs;
using host::Rect;
using host::Time;

namespace {
constexpr int menuScene = 1; // the campaign menu
constexpr float dialogAspect = 382.0f / 540.0f;
// The band of an end dialog's panel under its buttons, as fractions of the panel's height: two
// lines, the mission's summary and then what was left to do (or what comes next). The buttons
// are placed by the screen's height and the panel by its width, so on a squarer screen the
// buttons reach lower and the band narrows to what is left above the panel's frame.
constexpr float bandTop = 0.805f;
constexpr float bandBottom = 0.94f;
constexpr float bandGap = 0.01f;     // between the buttons and the band
constexpr float lineHeight = 0.055f; // at most

struct TextBand {
    float summaryTop, leftTop, lineHeight;
};
TextBand bandUnder(const Rect& panel, float buttonsBottom) {
    const float top = std::max(bandTop, (buttonsBottom - panel.y) / panel.height + bandGap);
    const float line = std::min(lineHeight, (bandBottom - top) / 2);
    return {top, top + line, line};
}

Rect centred(float width, float height, float sw, float sh) {
    return Rect((sw - width) / 2, (sh - height) / 2, width, height);
}

void reloadCurrentScene() { host::SceneManager::LoadScene(host::SceneManager::GetActiveScene().buildIndex); }
} // namespace

void GameManager::PlayButtonSound() {
    if (!effectsSoundOn()) return;
    host::AudioListener::volume = 1;
    playAtCamera(buttonclick);
    playOwnOneShot(buttonclick, 1);
}

void GameManager::drawPauseButton() {
    if (!GUI::Button(Rect(0.015f * SW, 0.02f * SH, 0.12f * SH, 0.12f * SH), "", custom(8))) return;
    isPause = true;
    showGuns(false);
    Invoke("muzzle_stop", 0);
    gamebtn_2 = true;
    gsecondbtn = Time::time() + 0.1f;
}

void GameManager::DrawPauseDialog() {
    Time::setTimeScale(0);
    if (options::capturesInput()) return; // the options screen is over the dialog
    if (texBG) GUI::DrawTexture(Rect(0, 0, SW, SH), texBG);
    if (pauseTex) GUI::DrawTexture(centred(0.6f * SW, 0.6f * SW * dialogAspect, SW, SH), pauseTex);
    custom(0).fontSize = host::Screen::width() / 15;

    // The back key and pad B resume through the frame step's pause toggle.
    host::GUIFocus::Begin("mission paused");
    host::GUIFocus::DefaultNext();
    if (GUI::Button(Rect(0.285f * SW, 0.55f * SH, 0.11f * SW, 0.11f * SW), "", custom(7))) { // resume
        setLookGain(0);
        isPause = false;
        gamebtn_1 = true;
        gfirstbtn = Time::time() + 0.05f;
        Time::setTimeScale(1);
        InvokeRepeating("HeliSoundOn", 0, 24);
        PlayButtonSound();
        showGuns(true);
    }
    if (GUI::Button(Rect(0.45f * SW, 0.55f * SH, 0.11f * SW, 0.11f * SW), "", custom(9))) { // menu
        setLookGain(0);
        gamebtn_8 = true;
        geighthbtn = Time::time() + 0.01f;
        enemyHelifire_1 = 0;
        MAX_HEALTH = 1000;
        Time::setTimeScale(1);
        isPause = false;
        isSnipper = false;
        PlayButtonSound();
        enemycounter = 0;
        helicounter = 0;
        PlayerPrefs::SetInt("levelno", 1);
        host::SceneManager::LoadScene(menuScene);
        showGuns(true);
        Invoke("muzzle_stop", 0);
    }
    if (GUI::Button(Rect(0.615f * SW, 0.55f * SH, 0.11f * SW, 0.11f * SW), "", custom(6))) { // restart
        setLookGain(0.65f);
        gamebtn_9 = true;
        gninthbtn = Time::time() + 0.01f;
        enemyHelifire_1 = 0;
        showGuns(true);
        Time::setTimeScale(1);
        MAX_HEALTH = 1000;
        isSnipper = false;
        score = 0;
        isPause = false;
        PlayButtonSound();
        enemycounter = 0;
        helicounter = 0;
        reloadCurrentScene();
    }
    options::openButton(options::cornerButtonRect());
    host::GUIFocus::End();
    if (gamebtn_1) resumebtnfun();
    if (gamebtn_8) menupausebtnfun();
    if (gamebtn_9) restartpausebtnfun();
    Invoke("muzzle_stop", 0);
}

void GameManager::OnDeath() {
    invokeAt("stopp", 0.5f, stoppDue_);
    chkforgamegui = true;
    setLookGain(0);
    if (texBG) GUI::DrawTexture(Rect(0, 0, SW, SH), texBG);
    if (score > bestScore) {
        bestScore = score;
        PlayerPrefs::SetInt("bestScore", score);
        PlayerPrefs::Save();
    }
    custom(0).fontSize = host::Screen::width() / 15;
    const Rect panel = centred(0.6f * SW, 0.6f * SW * dialogAspect, SW, SH);
    if (missionFailed) GUI::DrawTexture(panel, missionFailed);
    const TextBand band = bandUnder(panel, 0.525f * SH + 0.11f * SW);
    drawDialogLine(panel, band.summaryTop, band.lineHeight, missionSummary());
    showGuns(false);

    // No button backs out of a lost mission, so there is no cancel: a stray back key stays here.
    host::GUIFocus::Begin("mission failed");
    host::GUIFocus::DefaultNext();
    if (GUI::Button(Rect(0.55f * SW, 0.525f * SH, 0.11f * SW, 0.11f * SW), "", custom(6))) { // restart
        setLookGain(0.65f);
        gamebtn_4 = true;
        gfourthbtn = Time::time() + 0.01f;
        chkforgamegui = false;
        isPause = false;
        InvokeRepeating("HeliSoundOn", 0, 24);
        Time::setTimeScale(1);
        MAX_HEALTH = 1000;
        isSnipper = false;
        score = 0;
        soundRestart = true;
        PlayButtonSound();
        enemycounter = 0;
        helicounter = 0;
        enemyHelifire_1 = 0;
        showGuns(true);
        reloadCurrentScene();
        Invoke("muzzle_stop", 0);
    }
    if (GUI::Button(Rect(0.33f * SW, 0.525f * SH, 0.11f * SW, 0.11f * SW), "", custom(9))) { // menu
        setLookGain(0);
        MAX_HEALTH = 1000;
        gamebtn_5 = true;
        gfifthbtn = Time::time() + 0.01f;
        Time::setTimeScale(1);
        isPause = false;
        score = 0;
        isSnipper = false;
        PlayButtonSound();
        InvokeRepeating("HeliSoundOn", 0, 24);
        PlayerPrefs::SetInt("levelno", 1);
        host::SceneManager::LoadScene(menuScene);
        enemycounter = 0;
        helicounter = 0;
        enemyHelifire_1 = 0;
        showGuns(true);
        Invoke("muzzle_stop", 0);
    }
    host::GUIFocus::End();
    if (gamebtn_4) restartbtnfun();
    if (gamebtn_5) menubtnfun();
    drawEnemiesLeft(panel, band.leftTop, band.lineHeight);
}

// What was left to do, written as the plain difference (it may be 0 or negative), in the
// panel's lower band under the buttons.
void GameManager::drawEnemiesLeft(const Rect& panel, float leftTop, float lineHeight) {
    const int kind = missionKind();
    // With the helicopter still to bring down, the two share the line, side by side.
    const bool twoParts = !isFirstMission() && (kind == 5 || kind == 6) && helicounter == 0;
    auto line = [&](int target) {
        drawDialogLine(panel, leftTop, lineHeight,
                       std::to_string(target - enemycounter) + " Enemies are left ", 0, twoParts ? 0.5f : 1);
    };
    auto helicopterLine = [&] {
        if (helicounter == 0) drawDialogLine(panel, leftTop, lineHeight, " Helicopter is left ", 0.5f, 1);
    };
    if (isFirstMission()) {
        line(20);
    } else if (kind == 4) {
        line(25);
    } else if (kind == 5) {
        line(25);
        helicopterLine();
    } else if (kind == 6) {
        line(35);
        helicopterLine();
    }
}

// The resets every path out of a completed mission makes before the next scene starts.
void GameManager::leaveMission() {
    score = 0;
    enemycounter = 0;
    helicounter = 0;
    enemyHelifire_1 = 0;
    MAX_HEALTH = 1000;
}

void GameManager::drawCompleteDialog(int mission) {
    invokeAt("stopp", 1, stoppDue_);
    isSnipper = false;
    chkforgamegui = true;
    setLookGain(0);
    if (texBG) GUI::DrawTexture(Rect(0, 0, SW, SH), texBG);
    showGuns(false);
    const Rect panel = centred(0.58f * SW, 0.6f * SW * dialogAspect, SW, SH);
    if (levelCompleted) GUI::DrawTexture(panel, levelCompleted);
    const TextBand band = bandUnder(panel, 0.47f * SH + 0.23f * SH);
    drawDialogLine(panel, band.summaryTop, band.lineHeight, missionSummary());

    host::GUIFocus::Begin("mission complete");
    host::GUIFocus::DefaultNext();
    if (GUI::Button(Rect(0.58f * SW, 0.47f * SH, 0.23f * SH, 0.23f * SH), "", custom(12))) { // next
        gamebtn_6 = true;
        gsixthbtn = Time::time() + (mission == 1 ? 0.001f : mission == 2 ? 0.1f : 0.01f);
        Time::setTimeScale(1);
        chkforgamegui = false;
        setLookGain(0.65f);
        showGuns(true);
        switch (mission) {
        case 1:
            score = 0;
            PlayerPrefs::SetInt("levelno", 2);
            host::SceneManager::LoadScene(3);
            PlayerPrefs::SetInt("levelno_2", 2);
            PlayerPrefs::SetInt("levelno_4", 4);
            leaveMission();
            break;
        case 2:
            host::SceneManager::LoadScene(4);
            PlayerPrefs::SetInt("levelno_3", 3);
            PlayerPrefs::SetInt("levelno_4", 5);
            leaveMission();
            break;
        case 3:
            host::SceneManager::LoadScene(5);
            PlayerPrefs::SetInt("levelno_5", 5);
            PlayerPrefs::SetInt("levelno_4", 6);
            leaveMission();
            enemyHelifire_2 = false;
            helidestoryscript::isterrainhit = false;
            break;
        default: // mission 4 plays again
            host::SceneManager::LoadScene(5);
            leaveMission();
            enemyHelifire_2 = false;
            helidestoryscript::isterrainhit = false;
            break;
        }
    }
    host::GUIFocus::CancelNext(); // the back key and pad B leave by Back
    if (GUI::Button(Rect(0.27f * SW, 0.47f * SH, 0.23f * SH, 0.23f * SH), "",
                    custom(mission == 4 ? 9 : 13))) { // back
        gamebtn_7 = true;
        gseventhbtn = Time::time() + 0.1f;
        Time::setTimeScale(1);
        setLookGain(0.65f);
        showGuns(true);
        host::SceneManager::LoadScene(menuScene);
        // Back unlocks the next mission as well.
        if (mission == 1) PlayerPrefs::SetInt("levelno_2", 2);
        if (mission == 2) PlayerPrefs::SetInt("levelno_3", 3);
        if (mission == 3) PlayerPrefs::SetInt("levelno_5", 5);
        leaveMission();
        if (mission >= 3) {
            enemyHelifire_2 = false;
            helidestoryscript::isterrainhit = false;
        }
    }
    host::GUIFocus::End();
    Invoke("muzzle_stop", 0);
    if (mission == 4) drawDialogLine(panel, band.leftTop, band.lineHeight, "More Levels are comming soon ");
}

// ---- press feedback: an enlarged copy of the pressed button until its deadline has passed

void GameManager::feedback(bool& flag, float deadline, const Rect& rect, int style) {
    if (Time::time() > deadline) {
        flag = false;
        return;
    }
    host::GUIFocusExcluded outside; // a copy of a button, not one to move to
    GUI::Button(rect, "", custom(style));
}

void GameManager::resumebtnfun() {
    feedback(gamebtn_1, gfirstbtn, Rect(0.28f * SW, 0.545f * SH, 0.12f * SW, 0.12f * SW), 7);
}

void GameManager::pausebtnfun() {
    const float a = 0.015f * SW;
    feedback(gamebtn_2, gsecondbtn, Rect(a - 0.008f * a, 0.015f * SH, 0.13f * SH, 0.13f * SH), 8);
}

void GameManager::restartbtnfun() {
    feedback(gamebtn_4, gfourthbtn, Rect(0.545f * SW, 0.52f * SH, 0.12f * SW, 0.12f * SW), 6);
}

void GameManager::menubtnfun() {
    feedback(gamebtn_5, gfifthbtn, Rect(0.328f * SW, 0.52f * SH, 0.12f * SW, 0.12f * SW), 9);
}

void GameManager::nextbtnfun() {
    feedback(gamebtn_6, gsixthbtn, Rect(0.575f * SW, 0.465f * SH, 0.24f * SH, 0.24f * SH), 12);
}

void GameManager::backbtnfun() {
    feedback(gamebtn_7, gseventhbtn, Rect(0.265f * SW, 0.465f * SH, 0.24f * SH, 0.23f * SH), 13);
}

void GameManager::menupausebtnfun() {
    feedback(gamebtn_8, geighthbtn, Rect(0.445f * SW, 0.545f * SH, 0.12f * SW, 0.12f * SW), 9);
}

void GameManager::restartpausebtnfun() {
    feedback(gamebtn_9, gninthbtn, Rect(0.61f * SW, 0.545f * SH, 0.12f * SW, 0.12f * SW), 6);
}

void GameManager::texSnipperbtnfun() {
    const float b = SW - 0.237f * SH;
    if (Time::time() > gtenbtn) {
        gamebtn_10 = false;
        return;
    }
    GUI::Button(Rect(b - 0.005f * b, 0.445f * SH, 0.226f * SH, 0.226f * SH), texSnipper, custom(10));
}

} // namespace game
