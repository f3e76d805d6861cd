// Buttons, repeat buttons and toggles of the immediate-mode GUI react to presses and releases
// as a player expects.
#include <string>
#include <vector>

#include "host/core/game_object.h"
#include "host/gui/gui.h"
#include "tests/host/gui/gui_test_support.h"

namespace {

using host::GUI;
using host::Rect;

// One button at (100, 100, 200, 50) that counts its clicks, and the events each pass saw.
class ButtonPanel : public host::Behaviour {
public:
    void OnGUI() override {
        seen.push_back(host::Event::current().type);
        if (repeat) {
            if (GUI::RepeatButton({100, 100, 200, 50}, "Fire")) ++clicks;
        } else if (GUI::Button({100, 100, 200, 50}, "Play")) {
            ++clicks;
        }
        if (toggleShown) toggle = GUI::Toggle({100, 300, 200, 40}, toggle, "Sound");
    }
    int clicks = 0;
    bool repeat = false;
    bool toggleShown = false;
    bool toggle = false;
    std::vector<host::EventType> seen;
};

class ButtonTest : public guitest::GuiWorld {
protected:
    void SetUp() override {
        GuiWorld::SetUp();
        panel = &host::GameObject::Create("Panel").AddComponent<ButtonPanel>();
        frame(); // the behaviour joins the passes from the next frame
    }
    ButtonPanel* panel = nullptr;
};

struct PressCase {
    const char* name;
    float downX, downY;
    float moveX, moveY; // negative: no move in between
    float upX, upY;
    int clicks;
};

class ButtonPressTest : public ButtonTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(ButtonPressTest, ClickCountFollowsWherePressAndReleaseHappen) {
    const PressCase& c = GetParam();
    down(c.downX, c.downY);
    frame();
    if (c.moveX >= 0) {
        move(c.moveX, c.moveY);
        frame();
    }
    up(c.upX, c.upY);
    frame();
    frame();
    EXPECT_EQ(panel->clicks, c.clicks);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, ButtonPressTest,
    ::testing::Values(PressCase{"inside_inside", 150, 120, -1, -1, 160, 130, 1},
                      PressCase{"inside_outside", 150, 120, -1, -1, 500, 400, 0},
                      PressCase{"outside_inside", 500, 400, -1, -1, 150, 120, 0},
                      PressCase{"out_and_back_in", 150, 120, 600, 500, 299, 149, 1},
                      PressCase{"inside_then_dragged_out", 150, 120, 160, 125, 301, 125, 0},
                      PressCase{"edge_of_rect_is_outside", 150, 120, -1, -1, 300, 150, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, PressAndReleaseInOneFrameClicksOnceAndNotAgainLater) {
    down(150, 120);
    up(150, 120);
    frame();
    EXPECT_EQ(panel->clicks, 1);
    frames(5);
    EXPECT_EQ(panel->clicks, 1);
}

TEST_F(ButtonTest, EachEventGetsItsOwnPassBeforeLayoutAndRepaint) {
    panel->seen.clear();
    down(150, 120);
    up(150, 120);
    frame();
    std::vector<host::EventType> expected = {host::EventType::MouseDown, host::EventType::MouseUp,
                                             host::EventType::Layout, host::EventType::Repaint};
    EXPECT_EQ(panel->seen, expected);
}

TEST_F(ButtonTest, OnlyTheFirstFingerDrivesTheGui) {
    down(500, 400, 0); // first finger lands outside
    down(150, 120, 1); // a second finger on the button is not the GUI's pointer
    up(150, 120, 1);
    frame();
    up(500, 400, 0);
    frame();
    EXPECT_EQ(panel->clicks, 0);
    down(150, 120, 3);
    frame();
    up(155, 125, 3);
    frame();
    EXPECT_EQ(panel->clicks, 1);
}

TEST_F(ButtonTest, DisabledGuiIgnoresPresses) {
    struct Disabler : host::Behaviour {
        void OnGUI() override { GUI::enabled = false; }
    };
    // Passes run behaviours in creation order: the first panel draws before the GUI is
    // disabled, the second after.
    host::GameObject::Create("Off").AddComponent<Disabler>();
    auto& later = host::GameObject::Create("Panel2").AddComponent<ButtonPanel>();
    frame();
    down(150, 120);
    up(150, 120);
    frame();
    EXPECT_EQ(later.clicks, 0);
    EXPECT_EQ(panel->clicks, 1); // drawn before the GUI was disabled in the pass
}

TEST_F(ButtonTest, RepeatButtonFiresOnPressAndOncePerFrameWhileHeld) {
    panel->repeat = true;
    down(150, 120);
    frame();
    EXPECT_EQ(panel->clicks, 1);
    frames(3);
    EXPECT_EQ(panel->clicks, 4);
    move(600, 500); // held outside: no repeats
    frame();
    EXPECT_EQ(panel->clicks, 4);
    up(600, 500);
    frames(2);
    EXPECT_EQ(panel->clicks, 4);
}

TEST_F(ButtonTest, ToggleFlipsOnClick) {
    panel->toggleShown = true;
    down(150, 310);
    up(150, 310);
    frame();
    EXPECT_TRUE(panel->toggle);
    down(150, 310);
    up(150, 310);
    frame();
    EXPECT_FALSE(panel->toggle);
}

// A press the game sees (screen pixels, bottom-left origin on an 800 × 600 screen) belongs to
// the GUI where a button or toggle of the last frame lies, or while a control holds the pointer.
struct ControlAtCase {
    const char* name;
    float x, y;
    bool toggleShown;
    bool onControl;
};

class ControlAtTest : public ButtonTest, public ::testing::WithParamInterface<ControlAtCase> {};

TEST_P(ControlAtTest, PressesOnTheLastFramesControlsBelongToTheGui) {
    const ControlAtCase& c = GetParam();
    panel->toggleShown = c.toggleShown;
    frame();
    EXPECT_EQ(host::GUIUtility::ControlAtScreenPosition({c.x, c.y}), c.onControl);
}

INSTANTIATE_TEST_SUITE_P(
    Points, ControlAtTest,
    ::testing::Values(ControlAtCase{"button_middle", 200, 600 - 125, false, true},
                      ControlAtCase{"beside_the_button", 320, 600 - 125, false, false},
                      ControlAtCase{"below_the_button_y_flipped", 200, 125, false, false},
                      ControlAtCase{"toggle_when_drawn", 150, 600 - 320, true, true},
                      ControlAtCase{"toggle_place_when_not_drawn", 150, 600 - 320, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, APressHeldByAControlBelongsToTheGuiAnywhereUntilReleased) {
    down(150, 120);
    frame();
    move(600, 500);
    frame();
    EXPECT_TRUE(host::GUIUtility::ControlAtScreenPosition({600, 100}));
    up(600, 500);
    frame();
    EXPECT_FALSE(host::GUIUtility::ControlAtScreenPosition({600, 100}));
}

TEST_F(ButtonTest, ControlsDrawnWhileTheGuiIsDisabledTakeNoPresses) {
    struct DisabledPanel : host::Behaviour {
        void OnGUI() override {
            GUI::enabled = false;
            GUI::Button({100, 100, 200, 50}, "Greyed");
        }
    };
    host::GameObject::Create("Greyed").AddComponent<DisabledPanel>();
    panel->setEnabled(false);
    frame();
    frame();
    EXPECT_FALSE(host::GUIUtility::ControlAtScreenPosition({200, 600 - 125}));
}

} // namespace
