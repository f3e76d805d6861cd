/*
 * Fills the kit's input record once per frame from named buttons and axes. Keyboard or mouse and
 * game pad are merged into the same fields, by sum for movement and look and by "or" for fire and
 * zoom, so readers need not know which device was used.
 */
#include "host/kits/fps/fps_keyboard_input.h"

#include <cmath>

#include "host/core/time.h"
#include "host/input/input.h"
#include "host/math/mathf.h"

namespace host {

namespace {
// Ignores small stick deflections and rescales the rest, so output grows from 0 at the edge of the
// dead zone instead of jumping. With dead 0.2, an input of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and
// 1 still gives 1. dead must stay below 1, or the divisor reaches 0.
float deadened(float v, float dead) {
    float a = std::fabs(v);
    if (a < dead) return 0;
    return Mathf::Sign(v) * (a - dead) / (1 - dead);
}
// Holding both buttons cancels out to 0.
float buttons(const char* positive, const char* negative) {
    return (Input::GetButton(positive) ? 1.0f : 0.0f) - (Input::GetButton(negative) ? 1.0f : 0.0f);
}
} // namespace

void FpsKeyboardInput::Update() {
    // Unscaled time keeps stick look at the same speed when game time is slowed.
    float dt = Time::unscaledDeltaTime();
    // Key and stick add up, so the sum is clamped: 1 + 0.5 becomes 1.
    moveX = Mathf::Clamp(buttons("Right", "Left") + deadened(Input::GetAxisRaw("Joystick Move X"), deadzone),
                         -1.0f, 1.0f);
    moveY = Mathf::Clamp(
        buttons("Forward", "Back") + deadened(Input::GetAxisRaw("Joystick Move Y"), deadzone), -1.0f, 1.0f);
    // The stick's deflection is a rate and is multiplied by frame time; the mouse reading is added
    // as it stands. A full stick at 12 units per second adds 0.24 over 0.02 s.
    lookX = Input::GetAxisRaw("Mouse X") +
            deadened(Input::GetAxisRaw("Joystick Look X"), deadzone) * padLookSpeed * dt;
    lookY = Input::GetAxisRaw("Mouse Y") +
            deadened(Input::GetAxisRaw("Joystick Look Y"), deadzone) * padLookSpeed * dt;
    mouseWheel = Input::GetAxisRaw("Mouse Scroll Wheel");
    fireHold = Input::GetButton("Fire") || Input::GetAxisRaw("Xbox R Trigger") > 0.1f;
    zoomHold = Input::GetButton("Zoom") || Input::GetAxisRaw("Xbox L Trigger") > 0.1f;
    reloadPress = Input::GetButtonDown("Reload");
    fireModePress = Input::GetButtonDown("Fire Mode");
    jumpPress = Input::GetButtonDown("Jump");
    jumpHold = Input::GetButton("Jump");
    crouchHold = Input::GetButton("Crouch");
    proneHold = Input::GetButton("Prone");
    sprintHold = Input::GetButton("Sprint");
    leanLeftHold = Input::GetButton("Lean Left");
    leanRightHold = Input::GetButton("Lean Right");
    useHold = Input::GetButton("Use");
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
    // Index i must mean the same digit in both arrays, so slot 0 comes first here although the
    // record declares it last.
    bool* numbered[10] = {&selectWeap0Press, &selectWeap1Press, &selectWeap2Press, &selectWeap3Press,
                          &selectWeap4Press, &selectWeap5Press, &selectWeap6Press, &selectWeap7Press,
                          &selectWeap8Press, &selectWeap9Press};
    static const char* names[10] = {
        "Select Weapon 0", "Select Weapon 1", "Select Weapon 2", "Select Weapon 3", "Select Weapon 4",
        "Select Weapon 5", "Select Weapon 6", "Select Weapon 7", "Select Weapon 8", "Select Weapon 9"};
    for (int i = 0; i < 10; ++i)
        *numbered[i] = Input::GetButtonDown(names[i]);
}

} // namespace host
