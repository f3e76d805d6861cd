// Pause, the game-over and level-complete sequences with their dialogs, the dialogs' buttons and
// the ads they ask for.
#include "ads/ads_manager.h"
#include "fps/fps_player.h"
#include "host/audio/audio_listener.h"
#include "host/audio/audio_source.h"
#include "host/core/game_object.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/gui/canvas.h"
#include "host/input/input.h"
#include "host/kits/ads/ad_hub.h"
#include "host/kits/ads/ad_overlay.h"
#include "host/render/camera.h"
#include "host/scene/scene_list.h"
#include "host/storage/player_prefs.h"
#include "menus/main_menu_manager.h"
#include "menus/scene_map.h"

namespace game {

using namespace host;

namespace {
constexpr float kTimeStopDelaySeconds = 0.5f; // a dialog opens, then time stands still
constexpr float kEndDialogDelaySeconds = 2;   // from the death or the last kill to the dialog

// Only the value 1 of the sound switch mutes and unmutes; an absent switch reads as off here.
bool soundSwitchOn() { return PlayerPrefs::GetInt("sound", 0) == 1; }

void show(const Ref<GameObject>& dialog, bool on) {
    if (dialog) dialog->SetActive(on);
}

// The ad manager, when the run has one; its calls never hold the game up.
template <class F>
void withAds(F&& call) {
    if (Ref<AdsManager> ads = AdsManager::Instance()) call(*ads);
}

void reloadCurrentScene() { SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex); }
} // namespace

void FPSPlayer::playClick() {
    if (!aud) return;
    if (Ref<AudioSource> source = GetComponent<AudioSource>())
        source->PlayOneShot(aud, 1);
    else
        AudioSource::PlayClipAtPoint(aud, transform().position(), 1);
}

void FPSPlayer::timeStop() { Time::setTimeScale(0); }

// Resuming is chosen only once time has stopped, so a second press within the half second before
// it stops pauses once more.
// The pause key works as the pause button does, except over an end dialog, which stays up.
void FPSPlayer::handlePauseKey() {
    FpsInput* in = InputComponent.get();
    if (!in || !in->pausePress) return;
    auto shown = [](const Ref<GameObject>& dialog) { return dialog && dialog->activeInHierarchy(); };
    if (shown(gameOverDialog) || shown(levelCompleteDialog)) return;
    paused();
}

// A pad has no pointer to click the dialogs' buttons with: its A button presses the button a
// player most often wants (resume, restart, next), and over a full-screen ad the ad's close or
// skip button once the ad lets it be pressed.
void FPSPlayer::handlePadDialogs() {
    if (!Input::GetKeyDown(keyOfPadButton(PadButton::A))) return;
    if (auto hub = ads::AdHub::current()) {
        ads::AdOverlay& overlay = hub->overlay();
        if (overlay.fullScreenShown()) {
            if (!overlay.close()) overlay.skip();
            return;
        }
    }
    const std::pair<const Ref<GameObject>*, const char*> firstButtons[] = {
        {&gameOverDialog, "Restart"}, {&levelCompleteDialog, "Next"}, {&pauseDailog, "Resume"}};
    for (const auto& [dialog, name] : firstButtons) {
        if (!*dialog || !(*dialog)->activeInHierarchy()) continue;
        for (const auto& button : (*dialog)->GetComponentsInChildren<Button>())
            if (button->gameObject().name == name) {
                button->Press();
                return;
            }
    }
}

void FPSPlayer::paused() {
    playClick();
    if (Time::timeScale() <= 0) {
        Input::setPointerLocked(true);
        if (soundSwitchOn()) AudioListener::volume = 1;
        withAds([](AdsManager& ads) { ads.hideBanner2(); });
        Time::setTimeScale(1);
        gamePaused = false;
        show(pauseDailog, false);
        show(controlDailog, true);
    } else {
        if (soundSwitchOn()) AudioListener::volume = 0;
        withAds([](AdsManager& ads) {
            ads.ShowVideoOrInterstitial();
            ads.ShowBanneratBottom();
        });
        show(pauseDailog, true);
        show(controlDailog, false);
        pausedTime_ = Time::timeScale();
        Invoke("timeStop", kTimeStopDelaySeconds);
        gamePaused = true;
    }
}

Sequence FPSPlayer::GameOver() {
    if (++i_ != 1) co_return; // the level already ends one way or the other
    co_await WaitForSeconds{kEndDialogDelaySeconds};
    withAds([](AdsManager& ads) {
        ads.ShowVideoOrInterstitial();
        ads.ShowBanneratBottom();
    });
    show(controlDailog, false);
    show(gameOverDialog, true);
    Invoke("timeStop", kTimeStopDelaySeconds);
    Input::setPointerLocked(false);
}

Sequence FPSPlayer::GameComplete() {
    if (++i_ != 1) co_return;
    // Progress never goes back: replaying an earlier level leaves the furthest one reached.
    if (MainMenuManager::lvls >= PlayerPrefs::GetInt("level", 0)) {
        PlayerPrefs::SetInt("level", MainMenuManager::lvls);
        PlayerPrefs::Save();
    }
    co_await WaitForSeconds{kEndDialogDelaySeconds};
    withAds([](AdsManager& ads) {
        ads.ShowVideoOrInterstitial();
        ads.ShowBanneratBottom();
    });
    Invoke("timeStop", kTimeStopDelaySeconds);
    Input::setPointerLocked(false);
    show(controlDailog, false);
    show(levelCompleteDialog, true);
}

void FPSPlayer::leaveDialog() {
    playClick();
    Time::setTimeScale(pausedTime_);
    gamePaused = false;
    show(pauseDailog, false);
    show(controlDailog, true);
    withAds([](AdsManager& ads) { ads.hideBanner2(); });
    Time::setTimeScale(1);
}

void FPSPlayer::mainMenu() {
    leaveDialog();
    SceneManager::LoadScene(scene_map::fpsMainMenu);
}

void FPSPlayer::Next() {
    leaveDialog();
    MainMenuManager::next = true; // the menu opens on its level panel
    SceneManager::LoadScene(scene_map::fpsMainMenu);
}

void FPSPlayer::RestartBtn() {
    if (soundSwitchOn()) AudioListener::volume = 1;
    leaveDialog();
    reloadCurrentScene();
}

} // namespace game
