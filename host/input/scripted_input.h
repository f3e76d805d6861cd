#pragma once
// Input made in code, for tests and bots: each call queues a device event for the next input
// step (or, after at(frame), for that frame's). It goes through the same path as SDL events and
// script files, so it is also recorded.
//
//   host::ScriptedInput input(world);
//   input.pressKey(host::KeyCode::Space);
//   world.frame(dt);                        // GetKeyDown(Space) is true in this frame only
//   input.at(10).touchBegin(0, {100, 50});  // finger 0 goes down in frame 10
#include <optional>

#include "host/input/key_code.h"
#include "host/input/raw_input.h"
#include "host/math/vector.h"

namespace host {

class World;
class InputModule;

class ScriptedInput {
public:
    explicit ScriptedInput(World& world);

    // The following calls apply in frame `frame` (until now() or another at()).
    ScriptedInput& at(long frame);
    ScriptedInput& now();

    ScriptedInput& pressKey(KeyCode key);
    ScriptedInput& releaseKey(KeyCode key);
    ScriptedInput& tapKey(KeyCode key); // down in one frame, up in the next

    ScriptedInput& mouseMove(Vector2 position); // the motion is from the last position given
    ScriptedInput& mouseMoveBy(Vector2 delta);  // relative motion (a locked pointer)
    ScriptedInput& mouseDown(int button = 0);
    ScriptedInput& mouseUp(int button = 0);
    ScriptedInput& scroll(float notches);

    ScriptedInput& touchBegin(int finger, Vector2 position);
    ScriptedInput& touchMove(int finger, Vector2 position);
    ScriptedInput& touchEnd(int finger, Vector2 position);
    ScriptedInput& touchCancel(int finger, Vector2 position);

    ScriptedInput& tilt(Vector3 acceleration);

    ScriptedInput& padConnect(int pad, std::string name = "Scripted pad");
    ScriptedInput& padDisconnect(int pad);
    ScriptedInput& padAxis(int pad, PadAxis axis, float value);
    ScriptedInput& padButton(int pad, PadButton button, bool down);

    ScriptedInput& typeText(std::string text);
    ScriptedInput& event(const RawInput& e);

private:
    World& world_;
    std::optional<long> frame_;
    Vector2 pointer_;
};

} // namespace host
