/*
 * Turns method calls into device events and hands them to the World's input module, returning the
 * object so that calls can be chained. The calls that make input fill in one event and pass it to
 * event(), which chooses between the next input step and a set frame; tapKey does so twice. Two
 * pieces of state carry over between calls: the target frame and the last pointer position. The
 * order of calls therefore matters.
 */
#include "host/input/scripted_input.h"

#include "host/core/world.h"
#include "host/input/input_module.h"

namespace host {

// The pointer starts where the module has the mouse now, so the first mouseMove reports its motion
// from there. Later movement from other sources is not followed.
ScriptedInput::ScriptedInput(World& world)
    : world_(world), pointer_(InputModule::of(world).mousePosition()) {}

ScriptedInput& ScriptedInput::at(long frame) {
    frame_ = frame;
    return *this;
}

ScriptedInput& ScriptedInput::now() {
    frame_.reset();
    return *this;
}

// Events passed here directly leave pointer_ as it was, even mouse moves.
ScriptedInput& ScriptedInput::event(const RawInput& e) {
    auto& m = InputModule::of(world_);
    if (frame_)
        m.pushAt(*frame_, e);
    else
        m.push(e);
    return *this;
}

ScriptedInput& ScriptedInput::pressKey(KeyCode key) {
    RawInput e;
    e.type = RawInputType::KeyDown;
    e.key = key;
    return event(e);
}

ScriptedInput& ScriptedInput::releaseKey(KeyCode key) {
    RawInput e;
    e.type = RawInputType::KeyUp;
    e.key = key;
    return event(e);
}

ScriptedInput& ScriptedInput::tapKey(KeyCode key) {
    // Without a set frame the press still needs a number, as the release must land one frame
    // later: at frameCount() 7 the key goes down in frame 8 and up in frame 9.
    long frame = frame_ ? *frame_ : world_.frameCount() + 1;
    // at() overwrites the target frame, so it is put back afterwards; a tap at frame 10 leaves the
    // next call at 10, not 11.
    auto keep = frame_;
    at(frame).pressKey(key);
    at(frame + 1).releaseKey(key);
    frame_ = keep;
    return *this;
}

ScriptedInput& ScriptedInput::mouseMove(Vector2 position) {
    RawInput e;
    e.type = RawInputType::MouseMove;
    e.position = position;
    // Taken before pointer_ is replaced: from (100, 50) to (130, 40) the motion is (30, -10).
    e.delta = position - pointer_;
    pointer_ = position;
    return event(e);
}

ScriptedInput& ScriptedInput::mouseMoveBy(Vector2 delta) {
    RawInput e;
    e.type = RawInputType::MouseMove;
    // The position is repeated and pointer_ stays put, so a later mouseMove measures from the same
    // place.
    e.position = pointer_;
    e.delta = delta;
    return event(e);
}

ScriptedInput& ScriptedInput::mouseDown(int button) {
    RawInput e;
    e.type = RawInputType::MouseDown;
    e.button = button;
    // Clicks happen at the last position given to mouseMove, so move first.
    e.position = pointer_;
    return event(e);
}

ScriptedInput& ScriptedInput::mouseUp(int button) {
    RawInput e;
    e.type = RawInputType::MouseUp;
    e.button = button;
    e.position = pointer_;
    return event(e);
}

ScriptedInput& ScriptedInput::scroll(float notches) {
    RawInput e;
    e.type = RawInputType::Scroll;
    e.delta = {0, notches};
    return event(e);
}

namespace {
RawInput touch(RawInputType type, int finger, Vector2 position) {
    RawInput e;
    e.type = type;
    e.finger = finger;
    e.position = position;
    return e;
}
} // namespace

ScriptedInput& ScriptedInput::touchBegin(int finger, Vector2 p) {
    return event(touch(RawInputType::TouchBegin, finger, p));
}
ScriptedInput& ScriptedInput::touchMove(int finger, Vector2 p) {
    return event(touch(RawInputType::TouchMove, finger, p));
}
ScriptedInput& ScriptedInput::touchEnd(int finger, Vector2 p) {
    return event(touch(RawInputType::TouchEnd, finger, p));
}
ScriptedInput& ScriptedInput::touchCancel(int finger, Vector2 p) {
    return event(touch(RawInputType::TouchCancel, finger, p));
}

ScriptedInput& ScriptedInput::tilt(Vector3 acceleration) {
    RawInput e;
    e.type = RawInputType::Tilt;
    e.tilt = acceleration;
    return event(e);
}

ScriptedInput& ScriptedInput::padConnect(int pad, std::string name) {
    RawInput e;
    e.type = RawInputType::PadConnect;
    e.pad = pad;
    e.text = std::move(name);
    return event(e);
}

ScriptedInput& ScriptedInput::padDisconnect(int pad) {
    RawInput e;
    e.type = RawInputType::PadDisconnect;
    e.pad = pad;
    return event(e);
}

ScriptedInput& ScriptedInput::padAxis(int pad, PadAxis axis, float value) {
    RawInput e;
    e.type = RawInputType::PadAxisMove;
    e.pad = pad;
    e.axis = axis;
    // Passed on without a range check; sticks count up as positive.
    e.value = value;
    return event(e);
}

ScriptedInput& ScriptedInput::padButton(int pad, PadButton button, bool down) {
    RawInput e;
    e.type = down ? RawInputType::PadButtonDown : RawInputType::PadButtonUp;
    e.pad = pad;
    e.button = int(button);
    return event(e);
}

// Queues the whole text as a single event and makes no key presses for it.
ScriptedInput& ScriptedInput::typeText(std::string text) {
    RawInput e;
    e.type = RawInputType::Text;
    e.text = std::move(text);
    return event(e);
}

} // namespace host
