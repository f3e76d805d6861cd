// Keyboard and pad focus over the buttons of a focus scope: which control each key reaches,
// wrapping round, pressing, cancelling, and when the focus shows.
#include <optional>
#include <string>
#include <vector>

#include "host/core/game_object.h"
#include "host/gui/gui.h"
#include "host/gui/gui_focus.h"
#include "host/input/scripted_input.h"
#include "tests/host/gui/gui_test_support.h"

namespace {

using host::GUI;
using host::GUIFocus;
using host::KeyCode;
using host::PadButton;
using host::Rect;

// Five buttons: a top row of three and, under the first two, a second row of two.
//   0 1 2
//   3 4
const Rect kButtons[5] = {
    {100, 100, 100, 50}, {300, 100, 100, 50}, {500, 100, 100, 50}, {100, 300, 100, 50}, {300, 300, 100, 50}};

// Draws the five buttons in every GUI pass and appends a button's index to clicks when it reports
// a press, so the tests judge presses by what lands in that list. The public fields are switches
// that a test changes between frames. With scoped false the same buttons are drawn without opening
// a scope.
class FocusPanel : public host::Behaviour {
public:
    void OnGUI() override {
        if (!scoped) {
            for (int i = 0; i < 5; ++i)
                if (GUI::Button(kButtons[i], "b" + std::to_string(i))) clicks.push_back(i);
            return;
        }
        GUIFocus::Begin(screen);
        for (int i = 0; i < 5; ++i) {
            // Both marks apply to the control drawn next, so they must stay directly before the
            // Button call and between Begin and End. An index of -1 matches no button and leaves
            // the mark out.
            if (i == defaultIndex) GUIFocus::DefaultNext();
            if (i == cancelIndex) GUIFocus::CancelNext();
            if (i == excludedIndex) {
                // The guard acts for as long as it lives. It has to be a named object, and leaving
                // this block ends it before the next button is drawn. The button's result is
                // dropped, so a press on it would not show in clicks.
                host::GUIFocusExcluded outside;
                (void)GUI::Button(kButtons[i], "inert");
                continue;
            }
            if (GUI::Button(kButtons[i], "b" + std::to_string(i))) clicks.push_back(i);
        }
        // The button drawn after this is outside the scope. If the focus ever reached it,
        // focused() would give -2, since its rectangle is not in kButtons.
        GUIFocus::End();
        (void)GUI::Button({700, 500, 50, 50}, "after the scope");
    }
    bool scoped = true;
    std::string screen = "panel";
    int defaultIndex = -1, cancelIndex = -1, excludedIndex = -1;
    std::vector<int> clicks;
};

class FocusTest : public guitest::GuiWorld {
protected:
    // The base set-up comes first because it installs the GUI module and sets the 800 × 600
    // screen. The closing frame lets the panel draw its buttons once before a test sends its first
    // key.
    void SetUp() override {
        GuiWorld::SetUp();
        panel = &host::GameObject::Create("Panel").AddComponent<FocusPanel>();
        frame();
    }
    void tap(KeyCode key) {
        input.tapKey(key);
        frames(2);
    }
    // Holds the button for one frame and lets go in the next, so two calls with the same button
    // count as two separate presses. It speaks to pad 0, which a test has to connect first.
    void pad(PadButton b) {
        input.padButton(0, b, true);
        frame();
        input.padButton(0, b, false);
        frame();
    }
    // The index of the focused button, -1 when the focus is hidden.
    int focused() {
        // The focus is identified by exact rectangle comparison. This works because the five
        // rectangles differ and are handed to GUI::Button unchanged.
        std::optional<Rect> r = GUIFocus::focusedRect();
        if (!r) return -1;
        for (int i = 0; i < 5; ++i)
            if (*r == kButtons[i]) return i;
        return -2; // on something else
    }

    FocusPanel* panel = nullptr;
    // Bound to the world in the base class, which is constructed before this member.
    host::ScriptedInput input{world};
};

struct MoveCase {
    const char* name;
    std::vector<KeyCode> keys; // after the first key has shown the focus on button 0
    int focused;
};
// GoogleTest finds this by argument type and prints the case's name on failure instead of the raw
// bytes of the struct.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class FocusMoveTest : public FocusTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(FocusMoveTest, KeysReachTheNearestButtonInTheirDirection) {
    tap(KeyCode::DownArrow); // shows the focus where it is, without moving it
    // Every expected index in the table is counted from button 0, so a wrong start stops the case
    // here.
    ASSERT_EQ(focused(), 0);
    for (KeyCode k : GetParam().keys)
        tap(k);
    EXPECT_EQ(focused(), GetParam().focused);
}

// Left and right wrap within a row: left from 0 gives 2, not a button of the lower row. Down from
// 2 (x 500) has nothing straight below, so it takes 4 (x 300, 200 away) rather than 3 (x 100, 400
// away). The names become test name suffixes and so must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Moves, FocusMoveTest,
    ::testing::Values(MoveCase{"right", {KeyCode::RightArrow}, 1},
                      MoveCase{"right_twice", {KeyCode::RightArrow, KeyCode::RightArrow}, 2},
                      MoveCase{"right_wraps_to_the_row_start",
                               {KeyCode::RightArrow, KeyCode::RightArrow, KeyCode::RightArrow},
                               0},
                      MoveCase{"left_wraps_to_the_row_end", {KeyCode::LeftArrow}, 2},
                      MoveCase{"down_to_the_row_below", {KeyCode::DownArrow}, 3},
                      MoveCase{"down_wraps_to_the_top", {KeyCode::DownArrow, KeyCode::DownArrow}, 0},
                      MoveCase{"up_wraps_to_the_bottom", {KeyCode::UpArrow}, 3},
                      MoveCase{"down_from_the_far_column_takes_the_nearest_below",
                               {KeyCode::RightArrow, KeyCode::RightArrow, KeyCode::DownArrow},
                               4},
                      MoveCase{"right_along_the_lower_row", {KeyCode::DownArrow, KeyCode::RightArrow}, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FocusTest, TheDpadMovesLikeTheArrowsAndPadAPressesTheFocusedButton) {
    input.padConnect(0);
    pad(PadButton::DpadRight); // shows the focus
    pad(PadButton::DpadRight);
    EXPECT_EQ(focused(), 1);
    pad(PadButton::A);
    EXPECT_EQ(panel->clicks, std::vector<int>{1});
}

TEST_F(FocusTest, TheFirstKeyOnlyShowsTheFocusAndTheNextEnterPressesOnce) {
    EXPECT_FALSE(GUIFocus::visible());
    tap(KeyCode::Return);
    EXPECT_TRUE(GUIFocus::visible());
    EXPECT_TRUE(panel->clicks.empty()) << "a press on a hidden focus would land where the player cannot see";
    tap(KeyCode::Return);
    // The extra frames would reveal a press that repeats: clicks must still hold a single 0.
    frames(3);
    EXPECT_EQ(panel->clicks, std::vector<int>{0});
}

TEST_F(FocusTest, APointerPressHidesTheFocusAndTheMouseStillClicks) {
    tap(KeyCode::RightArrow);
    ASSERT_TRUE(GUIFocus::visible());
    // In GUI pixels this is (550, 120), inside button 2, which spans 500 to 600 across and 100 to
    // 150 down. Subtracting from the screen height of 600 turns the y axis over.
    input.mouseMove({550, 600 - 120}).mouseDown(0); // screen pixels, bottom-left origin
    frame();
    input.mouseUp(0);
    frame();
    EXPECT_FALSE(GUIFocus::visible());
    EXPECT_EQ(panel->clicks, std::vector<int>{2});
}

TEST_F(FocusTest, FocusStartsOnTheDefaultAndGoesBackToItWhenTheScreenChanges) {
    panel->defaultIndex = 4;
    panel->screen = "first";
    frame();
    // The first key only shows the focus, on default button 4. The second moves it up to button 1,
    // which has the same x of 300, so the focus is away from the default when the screen changes.
    tap(KeyCode::UpArrow);
    EXPECT_EQ(focused(), 4);
    tap(KeyCode::UpArrow);
    EXPECT_EQ(focused(), 1);
    frame();
    EXPECT_EQ(focused(), 1) << "the same screen keeps its focus";
    panel->screen = "second";
    frames(2);
    EXPECT_EQ(focused(), 4);
    EXPECT_TRUE(GUIFocus::visible()) << "a player on the keys keeps seeing the focus on the next screen";
}

struct CancelCase {
    const char* name;
    bool viaPad;
    int cancelIndex;
    std::vector<int> clicks;
};
void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }

class FocusCancelTest : public FocusTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(FocusCancelTest, EscapeAndPadBPressTheCancelButtonEvenWithTheFocusHidden) {
    const CancelCase& c = GetParam();
    panel->cancelIndex = c.cancelIndex;
    // Lets the panel draw with its cancel mark before the key arrives. No earlier key is sent, so
    // the focus is still hidden when the cancel comes.
    frame();
    if (c.viaPad) {
        input.padConnect(0);
        pad(PadButton::B);
    } else {
        tap(KeyCode::Escape);
    }
    EXPECT_EQ(panel->clicks, c.clicks);
}

INSTANTIATE_TEST_SUITE_P(Cancels, FocusCancelTest,
                         ::testing::Values(CancelCase{"escape", false, 3, {3}},
                                           CancelCase{"pad_b", true, 2, {2}},
                                           CancelCase{"no_cancel_button", false, -1, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FocusTest, ExcludedAndUnscopedControlsAreNeverFocused) {
    panel->excludedIndex = 1;
    frame();
    tap(KeyCode::RightArrow);
    // The first tap showed the focus on 0, and this one passes over slot 1 to reach 2. The next
    // wraps to 0, although the button outside the scope lies further right, at x 700.
    tap(KeyCode::RightArrow);
    EXPECT_EQ(focused(), 2) << "the excluded slot is skipped";
    tap(KeyCode::RightArrow);
    EXPECT_EQ(focused(), 0) << "the button after the scope is not in the ring";
}

TEST_F(FocusTest, WithoutAScopeTheKeysDoNothing) {
    panel->scoped = false;
    frame();
    tap(KeyCode::RightArrow);
    // Return is sent twice because, within a scope, a first key may only reveal the focus. The
    // second would then have pressed something.
    tap(KeyCode::Return);
    tap(KeyCode::Return);
    EXPECT_FALSE(GUIFocus::focusedRect().has_value());
    EXPECT_TRUE(panel->clicks.empty());
}

TEST_F(FocusTest, TheFocusedButtonIsDrawnWithARingAroundIt) {
    // Finds the ring by its texture name and returns the smallest rectangle around all its
    // vertices, or nothing when no such batch was drawn. Each batch is a range of the index list,
    // so vertices are reached through the indices.
    auto ringBounds = [&]() -> std::optional<Rect> {
        std::optional<Rect> out;
        const host::GuiDrawList& list = drawList();
        for (const host::GuiBatch& b : list.batches) {
            if (!b.texture || b.texture->name != "gui focus ring") continue;
            for (uint32_t k = b.firstIndex; k < b.firstIndex + b.indexCount; ++k) {
                const host::Vector2 p = list.vertices[list.indices[k]].position;
                EXPECT_EQ(list.vertices[list.indices[k]].color, GUIFocus::ringColor);
                const Rect dot{p.x, p.y, 0, 0};
                // The first vertex starts a rectangle of zero size and each later one stretches
                // it.
                out = out ? Rect::MinMaxRect(std::min(out->x, p.x), std::min(out->y, p.y),
                                             std::max(out->xMax(), p.x), std::max(out->yMax(), p.y))
                          : dot;
            }
        }
        return out;
    };
    frame();
    EXPECT_FALSE(ringBounds()) << "no ring before a key is used";
    tap(KeyCode::RightArrow);
    frame();
    const std::optional<Rect> ring = ringBounds();
    ASSERT_TRUE(ring);
    const Rect& b = kButtons[0];
    // The ring must lie strictly outside button 0 on all four sides, yet end before x 300, where
    // button 1 begins. That leaves the 100 pixel gap between them.
    EXPECT_TRUE(ring->x < b.x && ring->y < b.y && ring->xMax() > b.xMax() && ring->yMax() > b.yMax())
        << "the ring does not go round the focused button";
    EXPECT_LT(ring->xMax(), kButtons[1].x) << "the ring reaches the next button";
}

} // namespace
