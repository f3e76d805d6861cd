/*
 * Forwards the static Input calls to the InputModule of the current World. No input state is kept
 * here, so the answers follow whichever World is current at the call. The few checks made here
 * guard button numbers and touch indices that behaviours pass in.
 */
#include "host/input/input.h"

#include "host/core/world.h"
#include "host/input/input_module.h"

namespace host {
namespace {
// Looked up on each call and not cached, since a stored reference would stay tied to one World.
InputModule& in() { return InputModule::of(World::require()); }
} // namespace

bool Input::GetKey(KeyCode key) { return in().key(key); }
bool Input::GetKeyDown(KeyCode key) { return in().keyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return in().keyUp(key); }
bool Input::anyKey() { return in().anyKey(); }
bool Input::anyKeyDown() { return in().anyKeyDown(); }

bool Input::GetMouseButton(int button) {
    // Buttons 0 to 6 are accepted. The range is tested first, so another number reads as false
    // without being turned into a key code or reaching the module.
    return button >= 0 && button < 7 && in().key(mouseButtonKey(button));
}
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < 7 && in().keyDown(mouseButtonKey(button));
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < 7 && in().keyUp(mouseButtonKey(button));
}
Vector3 Input::mousePosition() {
    Vector2 p = in().mousePosition();
    return {p.x, p.y, 0};
}
Vector2 Input::mouseScrollDelta() { return in().scrollDelta(); }

int Input::touchCount() { return int(in().touches().size()); }
Touch Input::GetTouch(int index) {
    const auto& t = in().touches();
    // With two touches, indices 0 and 1 are valid, while -1 and 2 both give a default Touch.
    return index >= 0 && size_t(index) < t.size() ? t[size_t(index)] : Touch{};
}
const std::vector<Touch>& Input::touches() { return in().touches(); }

Vector3 Input::acceleration() { return in().acceleration(); }
std::string Input::inputString() { return in().typedText(); }
std::vector<std::string> Input::GetJoystickNames() { return in().padNames(); }
void Input::setPointerLocked(bool locked) { in().setPointerLocked(locked); }
bool Input::pointerLocked() { return in().pointerLocked(); }

float Input::GetAxis(std::string_view name) { return in().axis(name); }
float Input::GetAxisRaw(std::string_view name) { return in().axisRaw(name); }
bool Input::GetButton(std::string_view name) { return in().button(name); }
bool Input::GetButtonDown(std::string_view name) { return in().buttonDown(name); }
bool Input::GetButtonUp(std::string_view name) { return in().buttonUp(name); }

} // namespace host
