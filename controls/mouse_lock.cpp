#include "controls/mouse_lock.h"

#include "host/core/screen.h"
#include "host/core/time.h"
#include "host/input/input.h"
#include "host/math/mathf.h"
#include "host/physics/rigidbody.h"
#include "mission/game_manager.h"

namespace game {

void MouseLock::Reflect(host::TypeBuilder<MouseLock>& t) {
    t.field("axes", &MouseLock::axes);
    t.field("minimumX", &MouseLock::minimumX);
    t.field("maximumX", &MouseLock::maximumX);
    t.field("minimumY", &MouseLock::minimumY);
    t.field("maximumY", &MouseLock::maximumY);
    t.field("rotationX", &MouseLock::rotationX);
    t.field("rotationY", &MouseLock::rotationY);
    t.field("originalRotation", &MouseLock::originalRotation);
}

namespace {
// The player's own settings (the options screen writes them).
// A pad's right stick held fully over turns the view as fast as this many units of mouse axis
// per second (before the view's own gain).
constexpr float padLookUnitsPerSecond = 140;

host::Quaternion withoutRoll(host::Quaternion q) {
    q.z = 0;
    return q; // the transform normalises what it is given
}
} // namespace

float MouseLock::ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return host::Mathf::Clamp(angle, min, max);
}

void MouseLock::Awake() { OnScreenSizeChanged(); }

void MouseLock::OnScreenSizeChanged() {
    rectRotate = host::Rect(0, 0, 0.85f * float(host::Screen::width()), float(host::Screen::height()));
}

void MouseLock::Start() {
    if (auto body = GetComponent<host::Rigidbody>()) body->setFreezeRotation(true);
    originalRotation = transform().localRotation();
}

void MouseLock::OnDisable() { host::Input::setPointerLocked(false); }

// Only a mission captures the pointer: the look of a rig without a mission controller leaves it.
bool MouseLock::playing() const {
    if (GameManager::isPause || !(host::Time::timeScale() > 0)) return false;
    auto manager = GetComponent<GameManager>();
    return manager && !manager->chkforgamegui;
}

void MouseLock::Update() {
    transform().setLocalRotation(withoutRoll(transform().localRotation()));
    using host::Input;
    // The pointer is captured while the mission plays and free in the pause and end dialogs.
    Input::setPointerLocked(playing());
    if (GameManager::isPause) return;
    if (Input::touchCount() > 0) {
        for (const host::Touch& touch : Input::touches())
            if (rectRotate.Contains(touch.position)) turn(touch.deltaPosition.x, touch.deltaPosition.y, true);
        return;
    }
    // The player's sensitivity and invert-Y are in the look axes already (the options lay them
    // over the input map), so the mouse and the stick are read as they come.
    const host::Vector3 mouse = Input::mousePosition();
    // A captured pointer has no place on the screen, only motion.
    if (Input::pointerLocked() || rectRotate.Contains(host::Vector2(mouse.x, mouse.y)))
        turn(Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y"), false);
    const float stickX = Input::GetAxis("Joystick Look X"), stickY = Input::GetAxis("Joystick Look Y");
    if (stickX != 0 || stickY != 0) {
        const float step = padLookUnitsPerSecond * host::Time::deltaTime();
        turn(stickX * step, stickY * step, false);
    }
}

void MouseLock::turn(float dx, float dy, bool byTouch) {
    using host::Quaternion;
    using host::Vector3;
    Quaternion rotation;
    switch (axes) {
    case RotationAxes::MouseXAndY:
        rotationX = ClampAngle(rotationX + dx * sensitivityX, minimumX, maximumX);
        rotationY = ClampAngle(rotationY + dy * sensitivityY, minimumY, maximumY);
        rotation = originalRotation * Quaternion::AngleAxis(rotationX, Vector3::up()) *
                   Quaternion::AngleAxis(rotationY, Vector3::left());
        break;
    case RotationAxes::MouseX:
        rotationX += dx * sensitivityX;
        if (byTouch) rotationX = ClampAngle(rotationX, minimumX, maximumX);
        rotation = originalRotation * Quaternion::AngleAxis(rotationX, Vector3::up());
        break;
    case RotationAxes::MouseY:
        rotationY = ClampAngle(rotationY + dy * sensitivityY, minimumY, maximumY);
        rotation = originalRotation * Quaternion::AngleAxis(-rotationY, Vector3::right());
        break;
    }
    transform().setLocalRotation(withoutRoll(rotation));
}

} // namespace game
