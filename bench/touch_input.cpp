// One frame of the first-person player's input on a touch screen: the touch kit's stick, look pad
// and four buttons under two moving fingers, and InputControl polling every named input and the
// kit's axes, the controls drawn in the frame's GUI pass (goal: at most 10 µs per frame headless,
// input step included). Beside it, the same frame without touches, where the named inputs and
// the pad carry the input, and an empty frame.
#include <benchmark/benchmark.h>

#include "fps/input_control.h"
#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/screen.h"
#include "host/core/world.h"
#include "host/input/input_module.h"
#include "host/input/scripted_input.h"
#include "host/kits/touch/touch_button.h"
#include "host/kits/touch/touch_install.h"
#include "host/kits/touch/touch_joystick.h"
#include "host/kits/touch/touch_pad.h"

namespace {

using namespace host;

constexpr double kFrame = 1.0 / 60.0;

struct Rig {
    World world;
    InputModule& input = InputModule::of(world);
    ScriptedInput scripted{world};

    Rig() {
        log::setEcho(false);
        registerTouchTypes();
        Screen::setSize(1280, 720);
        GameObject& player = GameObject::Create("Player");
        player.AddComponent<game::InputControl>();
        GameObject& layout = GameObject::Create("Touch layout");
        layout.AddComponent<TouchJoystick>();
        layout.AddComponent<TouchPad>();
        const char* presses[] = {"Fire", "zoomIn", "ReloadFromBtn", "useHoldItem"};
        for (int i = 0; i < 4; ++i) {
            auto& b = layout.AddComponent<TouchButton>();
            b.area = {0.75f + 0.06f * float(i % 2), 0.1f + 0.15f * float(i / 2), 0.05f, 0.1f};
            b.targetName = "Player";
            b.pressMethod = presses[i];
        }
        scripted.padConnect(0);
        world.frames(5, kFrame);
    }
};

void BM_TouchFrame(benchmark::State& state) {
    Rig rig;
    rig.scripted.touchBegin(0, {180, 190}).touchBegin(1, {900, 400});
    rig.world.frame(kFrame);
    float t = 0;
    for (auto _ : state) {
        t += 1;
        rig.scripted.touchMove(0, {180 + 40 * std::sin(t * 0.1f), 190 + 40 * std::cos(t * 0.1f)})
            .touchMove(1, {900 + 30 * std::sin(t * 0.07f), 400});
        rig.world.frame(kFrame);
    }
}
BENCHMARK(BM_TouchFrame)->Unit(benchmark::kMicrosecond);

void BM_DesktopFrame(benchmark::State& state) {
    Rig rig;
    rig.scripted.pressKey(KeyCode::W);
    float t = 0;
    for (auto _ : state) {
        t += 1;
        rig.scripted.mouseMoveBy({std::sin(t * 0.1f) * 5, 1})
            .padAxis(0, PadAxis::RightX, std::sin(t * 0.05f));
        rig.world.frame(kFrame);
    }
}
BENCHMARK(BM_DesktopFrame)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
    World world;
    InputModule::of(world);
    log::setEcho(false);
    for (auto _ : state)
        world.frame(kFrame);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
