// The mission HUD: scope overlay, health bar, scope and fire buttons, score panel, objective
// counters and crosshair, placed by fractions of the screen size, laid out again when the
// window changes size.
#include <algorithm>
#include <string>

#include "controls/mouse_lock.h"
#include "host/gui/gui.h"
#include "host/input/input.h"
#include "host/render/camera.h"
#include "mission/game_manager.h"
#include "mission/mission_keys.h"

namespace game {

using host::GUI;
using host::Rect;

void GameManager::DrawGamePlayGUI() {
    auto camera = GetComponent<host::Camera>();
    if (!isSnipper) {
        setLookGain(0.65f);
        if (camera) camera->fieldOfView = 65;
    } else {
        if (camera) camera->fieldOfView = 10;
        // The scope overlay overscans a 16:9 screen by 15 % on each side; on any other shape it
        // grows until it covers the whole screen.
        const float cover = 1.3f * std::max(SW / 1280, SH / 720);
        const float width = 1280 * cover;
        const float height = 720 * cover;
        if (texsnipperPointer)
            GUI::DrawTexture(Rect((SW - width) / 2, (SH - height) / 2, width, height), texsnipperPointer);
        setLookGain(0.2f);
    }

    // Health bar: 1000 fills 1000/1020 of the frame's track; the fill vanishes at 0.
    if (MAX_HEALTH != INITIAL_HEALTH) currentHealth = MAX_HEALTH;
    const float hudH = hudHeight();
    const float unit = currentHealth / 1020 * (0.332f * hudH / 1.23f);
    if (clockBG)
        GUI::DrawTexture(Rect(0.13f * SW, 0.014f * SH, 2 * 0.332f * hudH / 1.23f, 0.1f * hudH), clockBG);
    const float fill = 1.668f * unit;
    const Rect fillRect(0.13f * SW + 0.045f * hudH * 1280 / 720, 0.014f * SH + 0.026f * hudH, fill,
                        0.0465f * hudH);
    if (clockFG && fill > 0) {
        GUI::DrawTexture(fillRect, clockFG);
        tintHealthFill(fillRect);
    }

    // A touch lifted inside rectZoom toggles the scope (every frame's step); a mouse click on
    // this button does it on a desktop.
    if (GUI::Button(Rect(SW - 0.237f * SH, 0.45f * SH, 0.216f * SH, 0.216f * SH), texSnipper, custom(10)) &&
        host::Input::touchCount() == 0)
        Zoombtns();

    if (isPause || currentHealth <= 0) return;
    if (texFire) GUI::DrawTexture(Rect(SW - 0.237f * SH, 0.7f * SH, 0.216f * SH, 0.216f * SH), texFire);
    for (const host::Touch& touch : host::Input::touches())
        if (rectFire.Contains(touch.position)) {
            if (texFire)
                GUI::DrawTexture(Rect(SW - 0.242f * SH, 0.695f * SH, 0.226f * SH, 0.226f * SH), texFire);
            BulletFire(); // any phase: a resting finger fires at the pace of the "Fire" clip
            break;
        }
    if (gamebtn_10) texSnipperbtnfun();
}

void GameManager::drawScorePanel() {
    const float plateHeight = 93.0f / 403.0f;
    if (coin)
        GUI::DrawTexture(Rect(0.5285f * SW, 0.0251f * SH, 0.155f * SW, 0.155f * SW * plateHeight), coin);
    GUI::Label(Rect(0.584885f * SW, 0.029f * SH, 0.12f * SW, 0.12f * SW), std::to_string(score), Style);

    auto kills = [&](const char* target) {
        if (coin1)
            GUI::DrawTexture(Rect(0.021285f * SW, 0.2f * SH, 0.18f * SW, 0.18f * SW * plateHeight), coin1);
        GUI::Label(Rect(0.025f * SW, 0.214f * SH, 0.12f * SW, 0.12f * SW),
                   "Marines : " + std::to_string(enemycounter) + target, Style_a);
    };
    auto helicopters = [&] {
        if (coin1)
            GUI::DrawTexture(Rect(0.021285f * SW, 0.3f * SH, 0.18f * SW, 0.18f * SW * plateHeight), coin1);
        GUI::Label(Rect(0.025f * SW, 0.314f * SH, 0.12f * SW, 0.12f * SW),
                   "Helicopter : " + std::to_string(helicounter) + "/1", Style_a);
    };
    if (isFirstMission()) {
        kills("/20");
        return;
    }
    switch (missionKind()) {
    case 4:
        kills("/25");
        break;
    case 5:
        kills("/25");
        helicopters();
        break;
    case 6:
        kills("/35");
        helicopters();
        break;
    default:
        break;
    }
}

// Sized by the texture, not the screen: half its pixel size, fitted with its aspect kept.
void GameManager::drawCrosshair() {
    if (!targetPointer) return;
    const int w = targetPointer->width();
    const int h = targetPointer->height();
    GUI::DrawTexture(
        Rect(0.5f * SW - float(w) / 3.7f, 0.5f * SH - float(h) / 3.4f, float(w / 2), float(h / 2)),
        targetPointer, host::ScaleMode::ScaleToFit);
}

} // namespace game
