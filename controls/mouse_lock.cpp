#include "controls/mouse_lock.h"

#include "host/core/screen.h"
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

void MouseLock::Awake() {
    rectRotate = host::Rect(0, 0, 0.85f * float(host::Screen::width()), float(host::Screen::height()));
}

void MouseLock::Start() {
    if (auto body = GetComponent<host::Rigidbody>()) body->setFreezeRotation(true);
    originalRotation = transform().localRotation();
}

void MouseLock::Update() {
    transform().setLocalRotation(withoutRoll(transform().localRotation()));
    if (GameManager::isPause) return;
    using host::Input;
    if (Input::touchCount() > 0) {
        for (const host::Touch& touch : Input::touches())
            if (rectRotate.Contains(touch.position)) turn(touch.deltaPosition.x, touch.deltaPosition.y, true);
        return;
    }
    const host::Vector3 mouse = Input::mousePosition();
    if (rectRotate.Contains(host::Vector2(mouse.x, mouse.y)))
        turn(Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y"), false);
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
