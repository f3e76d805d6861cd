// The frame-rate window: its figure, its colour by speed, its pause behaviour and its drag.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/fps_display.h"
#include "host/core/game_object.h"
#include "host/core/screen.h"
#include "host/core/time.h"
#include "host/core/world.h"
#include "host/gui/gui_install.h"
#include "host/gui/gui_module.h"
#include "host/input/input_module.h"
#include "host/input/scripted_input.h"

namespace {

using host::Color;

// Fixture with the FPS component on an object in a fresh world. The screen height of 600 matters
// to the drag test, which uses it to turn GUI heights into mouse heights.
class FpsDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::registerGuiTypes();
        host::Screen::setSize(800, 600);
        host::InputModule::of(world);
        host::GuiModule::of(world);
        fps = &host::GameObject::Create("FPS").AddComponent<game::FPS>();
    }
    // Runs frames at a steady rate for about `seconds` of game time.
    void runAt(double rate, double seconds) {
        // Adding 0.5 rounds to the nearest whole frame, so 1.2 s at 31 becomes 37 frames, and a
        // product that lands just under a whole number doesn't lose one.
        const int frames = int(seconds * rate + 0.5);
        world.frames(frames, 1.0 / rate);
    }
    std::vector<std::string> labels() { return host::GuiModule::of(world).shown().labels; }

    host::World world;
    host::ScriptedInput input{world};
    game::FPS* fps = nullptr;
};

struct RateCase {
    const char* name;
    double rate;
    const char* text;
    Color color;
};

class FpsRate : public FpsDisplayTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(FpsRate, ShowsTheRateInItsColour) {
    const RateCase& c = GetParam();
    // The figure is still 0.0 until the first half-second refresh, so the run has to go well past
    // it; 1.2 s does so even at 8 frames a second.
    runAt(c.rate, 1.2);
    EXPECT_EQ(fps->text(), c.text);
    EXPECT_EQ(fps->color(), c.color);
    EXPECT_EQ(labels(), std::vector<std::string>{std::string(c.text) + " FPS"});
}

const Color green(0, 1, 0, 1), red(1, 0, 0, 1), yellow(1, 235.0f / 255, 4.0f / 255, 1);

// 45 and 31 are green, 20 is red, and 10 and 8 are yellow, so 10 itself belongs to the slowest
// band.
INSTANTIATE_TEST_SUITE_P(Rates, FpsRate,
                         ::testing::Values(RateCase{"smooth_45", 45, "45.0", green},
                                           RateCase{"smooth_31", 31, "31.0", green},
                                           RateCase{"sluggish_20", 20, "20.0", red},
                                           RateCase{"crawling_8", 8, "8.0", yellow},
                                           RateCase{"at_10_crawling", 10, "10.0", yellow}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FpsDisplayTest, FirstFigureIsShownAtOnceThenRefreshedEveryHalfSecond) {
    world.frame(1.0 / 45);
    EXPECT_EQ(fps->text(), "0.0") << "nothing counted yet on the first frame";
    EXPECT_EQ(fps->color(), yellow);
    // These 18 frames make 19 with the first, about 0.42 s and short of the refresh; the next 9
    // bring it to about 0.62 s.
    runAt(45, 0.4);
    EXPECT_EQ(fps->text(), "0.0");
    runAt(45, 0.2);
    EXPECT_EQ(fps->text(), "45.0");
    runAt(20, 0.3); // the figure covers only the frames since the last refresh
    EXPECT_EQ(fps->text(), "45.0");
    runAt(20, 0.2);
    const float mixed = std::stof(fps->text()); // the frames at 45 and at 20 since the last refresh
    EXPECT_GT(mixed, 20);
    EXPECT_LT(mixed, 45);
    // Another half second at 20 fills an interval that holds no frames at 45 any more.
    runAt(20, 0.5);
    EXPECT_EQ(fps->text(), "20.0");
}

TEST_F(FpsDisplayTest, FreezesWhileTimeStands) {
    runAt(45, 1.2);
    ASSERT_EQ(fps->text(), "45.0");
    host::Time::setTimeScale(0);
    // At a time scale of 0 these 24 frames must not count, or the text would turn to 8.0 and the
    // colour to yellow.
    runAt(8, 3);
    EXPECT_EQ(fps->text(), "45.0");
    EXPECT_EQ(fps->color(), green);
    host::Time::setTimeScale(1);
    runAt(20, 1.2);
    EXPECT_EQ(fps->text(), "20.0") << "the paused frames leave no trace in the next figure";
}

TEST_F(FpsDisplayTest, DecimalsFollowTheSettingWithinZeroToTen) {
    const struct {
        int decimals;
        const char* text;
    } cases[] = {{0, "45"}, {3, "45.000"}, {-2, "45"}, {14, "45.0000000000"}};
    // Settings outside the range act as its nearest end: -2 gives no decimals and 14 gives ten.
    for (const auto& c : cases) {
        fps->nbDecimal = c.decimals;
        // 0.6 s is longer than the refresh interval, so the text is rebuilt with the new setting
        // before it is compared.
        runAt(45, 0.6);
        EXPECT_EQ(fps->text(), c.text) << c.decimals << " decimals";
    }
}

TEST_F(FpsDisplayTest, DraggingAnywhereMovesTheWindowUnlessDragIsOff) {
    runAt(45, 0.1);
    // Takes GUI points, whose y runs down from the top, and flips them for the mouse: (40, 30)
    // becomes (40, 570). Press, move and release each get a frame of their own.
    const auto drag = [&](host::Vector2 fromGui, host::Vector2 toGui) {
        input.mouseMove({fromGui.x, 600 - fromGui.y}).mouseDown(0);
        world.frame(1.0 / 45);
        input.mouseMove({toGui.x, 600 - toGui.y});
        world.frame(1.0 / 45);
        input.mouseUp(0);
        world.frame(1.0 / 45);
    };
    // A drag by (100, 200) that puts the corner at (110, 210) means the window started at (10,
    // 10).
    drag({40, 30}, {140, 230});
    EXPECT_EQ(fps->startRect, host::Rect(110, 210, 75, 50));
    fps->allowDrag = false;
    // The press at (140, 230) lies inside the moved window, so it is allowDrag alone that keeps it
    // still.
    drag({140, 230}, {400, 400});
    EXPECT_EQ(fps->startRect, host::Rect(110, 210, 75, 50));
}

} // namespace
