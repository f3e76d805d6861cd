// The input-script example the README points at reads without a fault, and each line reaches
// the frame its stamp names: "frame" lines exactly, "time" lines on the run's clock, which runs
// on while game time stands still.
#include <string>

#include <gtest/gtest.h>

#include "host/core/log.h"
#include "host/core/world.h"
#include "host/input/input.h"
#include "host/input/input_module.h"

namespace {

using host::Input;
using host::KeyCode;

TEST(InputScriptExample, EveryLineReadsAndArrivesWhenItsStampSays) {
    host::log::setCapture(true);
    host::log::clearCaptured();
    host::World world;
    auto& input = host::InputModule::of(world);
    ASSERT_TRUE(input.playScript(std::string(ROTORFIRE_CONTENT_DIR) + "/../tests/app/example_input.jsonl"));
    world.time().timeScale = 0; // as under a pause dialog
    long mouseDownFrame = -1;
    double escapeAt = -1, f12At = -1, padAt = -1, touchAt = -1; // the run's clock at arrival
    for (int i = 0; i < 200; ++i) {
        world.frame(1.0 / 60);
        const double now = world.time().realtime;
        if (Input::GetMouseButtonDown(0)) mouseDownFrame = world.frameCount();
        if (Input::GetKeyDown(KeyCode::Escape)) escapeAt = now;
        if (Input::GetKeyDown(KeyCode::F12)) f12At = now;
        if (Input::GetKeyDown(host::keyOfPadButton(host::PadButton::A))) padAt = now;
        if (touchAt < 0 && Input::touchCount() > 0) touchAt = now;
    }
    EXPECT_EQ(mouseDownFrame, 31);
    EXPECT_EQ(world.time().time, 0) << "game time stood still throughout";
    struct Arrival {
        const char* what;
        double at, stamp;
    };
    for (const Arrival& a : {Arrival{"Escape", escapeAt, 1.0}, Arrival{"F12", f12At, 1.5},
                             Arrival{"touch", touchAt, 2.0}, Arrival{"pad A", padAt, 2.6}}) {
        EXPECT_GE(a.at, a.stamp - 1e-6) << a.what << ": not before its time";
        EXPECT_LT(a.at, a.stamp + 1.0 / 60 + 1e-6) << a.what << ": in the first frame at its time";
    }
    for (const auto& l : host::log::captured())
        EXPECT_EQ(l.text.find("input script"), std::string::npos) << l.text;
    host::log::setCapture(false);
}

} // namespace
