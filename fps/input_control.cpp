#include "fps/input_control.h"

#include <cmath>

#include "host/core/time.h"
#include "host/input/input.h"
#include "host/kits/touch/touch_controls.h"

namespace game {

using host::Input;
using host::Vector2;

namespace {

constexpr float triggerPulled = 0.1f;    // a pad trigger past this counts as held
constexpr float accelerateGain = 0.25f;  // look-stick step per frame at full deflection ...
constexpr float accelerateCurve = 4.0f;  // ... times the deflection times this
constexpr float framesPerSecond = 60.0f; // the look step is tuned per frame at this rate

// Direction-pad axis to the two hold flags and their one-frame press flags.
void padAxis(float value, bool& posHold, bool& negHold, bool& posPress, bool& negPress, bool& posEdge,
             bool& negEdge) {
    if (value > 0) {
        posHold = true, negHold = false;
        negEdge = false, negPress = false;
        posPress = !posEdge;
        posEdge = true;
    } else if (value < 0) {
        negHold = true, posHold = false;
        posEdge = false, posPress = false;
        negPress = !negEdge;
        negEdge = true;
    } else {
        posHold = negHold = false;
        posPress = negPress = false;
        posEdge = negEdge = false;
    }
}

float buttonAxis(bool positive, bool negative) {
    if (positive && !negative) return 1;
    if (negative && !positive) return -1;
    return 0;
}

} // namespace

float InputControl::AccelerateInput(float input) {
    return (input * accelerateGain) * (std::fabs(input) * accelerateCurve) * host::Time::smoothDeltaTime() *
           framesPerSecond;
}

Vector2 InputControl::applyDeadzone(Vector2 v) const {
    const float length = v.magnitude();
    if (length < deadzone || length <= 0) return {0, 0};
    return v / length * ((length - deadzone) / (1 - deadzone));
}

void InputControl::Update() {
    leftHold = Input::GetButton("Left");
    rightHold = Input::GetButton("Right");
    forwardHold = Input::GetButton("Forward");
    backHold = Input::GetButton("Back");
    moveXButton = buttonAxis(rightHold, leftHold);
    moveYButton = buttonAxis(forwardHold, backHold);

    const bool touched = Input::touchCount() > 0;
    pollMovement(touched);
    pollTriggers(touched);
    pollPad();
    mouseWheel = Input::GetAxis("Mouse Scroll Wheel");
    pollButtons();
}

void InputControl::pollMovement(bool touched) {
    using host::TouchControls;
    // A pad's look stick is read with or without touches: a player with only a pad has no
    // other way to turn.
    lookInput = applyDeadzone({Input::GetAxis("Joystick Look X"), Input::GetAxis("Joystick Look Y")});
    if (touched) {
        moveInput = applyDeadzone({TouchControls::GetAxis("Joystick0", "Horizontal"),
                                   TouchControls::GetAxis("Joystick0", "Vertical")});
        moveX = moveInput.x;
        moveY = moveInput.y;
        lookX = TouchControls::GetAxis("Touchpad0", "Mouse X") + AccelerateInput(lookInput.x);
        lookY = TouchControls::GetAxis("Touchpad0", "Mouse Y") + AccelerateInput(lookInput.y);
    } else {
        moveInput = applyDeadzone({Input::GetAxis("Joystick Move X"), Input::GetAxis("Joystick Move Y")});
        moveX = moveXButton + moveInput.x;
        moveY = moveYButton + moveInput.y;
        lookX = Input::GetAxisRaw("Mouse X") + AccelerateInput(lookInput.x);
        lookY = Input::GetAxisRaw("Mouse Y") + AccelerateInput(lookInput.y);
    }
}

// Fire and zoom are kept until released, so on a touch screen only the on-screen buttons
// (Fire / NotFire, zoomIn) change them. A pad trigger that is let go releases them too:
// without that a pad player's gun would go on firing after the trigger is back at rest.
//
// The input map gives the zoom a pad's Y, which the sniper missions use for the scope; here Y is
// the use button, so a zoom button held together with the use button is the use button's press.
void InputControl::pollTriggers(bool touched) {
    auto poll = [touched](const char* trigger, const char* button, bool& hold, bool& pulled,
                          const char* notWith) {
        const bool triggerDown = Input::GetAxisRaw(trigger) > triggerPulled;
        const bool buttonDown = Input::GetButton(button) && !(notWith && Input::GetButton(notWith));
        if (triggerDown || (buttonDown && !touched))
            hold = true;
        else if ((Input::GetButtonUp(button) && !touched) || pulled)
            hold = false;
        pulled = triggerDown;
    };
    poll("Xbox R Trigger", "Fire", fireHold, fireTriggerPulled, nullptr);
    poll("Xbox L Trigger", "Zoom", zoomHold, zoomTriggerPulled, "Use");
}

void InputControl::pollPad() {
    padAxis(Input::GetAxis("Xbox Dpad X"), xboxDpadRightHold, xboxDpadLeftHold, xboxDpadRightPress,
            xboxDpadLeftPress, dpadRightEdge, dpadLeftEdge);
    padAxis(Input::GetAxis("Xbox Dpad Y"), xboxDpadUpHold, xboxDpadDownHold, xboxDpadUpPress,
            xboxDpadDownPress, dpadUpEdge, dpadDownEdge);
}

void InputControl::pollButtons() {
    reloadPress = Input::GetButtonDown("Reload");
    fireModePress = Input::GetButtonDown("Fire Mode");
    jumpHold = Input::GetButton("Jump");
    jumpPress = Input::GetButtonDown("Jump");
    crouchHold = Input::GetButton("Crouch");
    proneHold = Input::GetButton("Prone");
    sprintHold = Input::GetButton("Sprint");
    leanLeftHold = Input::GetButton("Lean Left");
    leanRightHold = Input::GetButton("Lean Right");
    useHold = Input::GetButton("Use"); // overwrites a useHoldItem call from the last frame
    holsterPress = Input::GetButtonDown("Holster Weapon");
    dropPress = Input::GetButtonDown("Drop Weapon");
    bulletTimePress = Input::GetButtonDown("Bullet Time");
    moveHold = Input::GetButton("Move Object");
    movePress = Input::GetButtonDown("Move Object");
    throwHold = Input::GetButton("Throw Object");
    pausePress = Input::GetButtonDown("Pause");
    restartHold = Input::GetButton("Restart");
    selectNextPress = Input::GetButtonDown("Select Next Weapon");
    selectPrevPress = Input::GetButtonDown("Select Previous Weapon");
    bool* const weapons[10] = {&selectWeap0Press, &selectWeap1Press, &selectWeap2Press, &selectWeap3Press,
                               &selectWeap4Press, &selectWeap5Press, &selectWeap6Press, &selectWeap7Press,
                               &selectWeap8Press, &selectWeap9Press};
    static const char* const names[10] = {
        "Select Weapon 0", "Select Weapon 1", "Select Weapon 2", "Select Weapon 3", "Select Weapon 4",
        "Select Weapon 5", "Select Weapon 6", "Select Weapon 7", "Select Weapon 8", "Select Weapon 9"};
    for (int i = 1; i <= 10; ++i) { // 1 … 9, then 0, in the order they are polled
        const int n = i % 10;
        *weapons[n] = Input::GetButtonDown(names[n]);
    }
}

} // namespace game
