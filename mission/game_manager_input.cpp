// Desktop and game-pad input of a mission: the mouse, the keys and the pad's triggers fire and
// toggle the scope, Start pauses. Touches are handled by the HUD's fire and zoom areas.
#include "host/core/time.h"
#include "host/gui/gui.h"
#include "host/input/input.h"
#include "mission/game_manager.h"

namespace game {

namespace {
constexpr float triggerPressed = 0.5f; // a pad trigger pulled past half counts as pressed
constexpr host::KeyCode padStart = host::KeyCode::JoystickButton6;
constexpr host::KeyCode padB = host::KeyCode::JoystickButton1;
} // namespace

// Nothing fires while the game is paused, an end dialog is up or game time stands still.
bool GameManager::fireAllowed() const { return !isPause && !chkforgamegui && host::Time::timeScale() > 0; }

// Pad B backs out of the pause dialog as the back key does; in play it does not pause.
bool GameManager::pausePressed() const {
    return host::Input::GetKeyDown(host::KeyCode::Escape) || host::Input::GetKeyDown(padStart) ||
           (isPause && host::Input::GetKeyDown(padB));
}

void GameManager::readDeviceInput() {
    using host::Input;
    // A left press that lands on a GUI control (pause, scope, a dialog's buttons) is the
    // control's alone: it fires nothing for as long as it is held. A captured pointer has no
    // place on the screen and lands on none.
    if (Input::GetMouseButtonDown(0)) {
        const host::Vector3 at = Input::mousePosition();
        mousePressOnGui_ = !Input::pointerLocked() && host::GUIUtility::ControlAtScreenPosition({at.x, at.y});
    } else if (!Input::GetMouseButton(0)) {
        mousePressOnGui_ = false;
    }
    const float leftTrigger = Input::GetAxisRaw("Xbox L Trigger");
    const bool leftTriggerPulled = leftTrigger > triggerPressed && !(leftTriggerBefore_ > triggerPressed);
    leftTriggerBefore_ = leftTrigger;

    if (Input::touchCount() != 0 || !fireAllowed()) return;
    const bool mouseFire = Input::GetMouseButton(0) && !mousePressOnGui_;
    const bool padFire = Input::GetAxisRaw("Xbox R Trigger") > triggerPressed;
    if (mouseFire || Input::GetKey(host::KeyCode::LeftControl) || padFire) BulletFire();
    if (Input::GetButtonDown("Zoom") || leftTriggerPulled) Zoombtns();
}

} // namespace game
