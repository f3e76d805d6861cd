// The computer terminal's four states: outside, near (in its volume), aimed at (the icon is up)
// and viewing the security cameras; leaving the volume always puts the normal view back.
#include <string>
#include <vector>

#include "host/input/key_code.h"
#include "host/input/scripted_input.h"
#include "host/render/camera.h"
#include "level/computer.h"
#include "level_fixture.h"

namespace {

using game::Computer;

class Terminal : public leveltest::LevelTest {
protected:
    void SetUp() override {
        host::GameObject& main = makeAt("Main Camera", {0, 1.7f, -4});
        main.tag = "MainCamera";
        mainCamera = &main.AddComponent<host::Camera>();
        // This field of view and the depth below are the values that expectNormalView looks for,
        // so change them together.
        mainCamera->fieldOfView = 65;
        mainCamera->depth = -1;
        host::GameObject& weapon = makeAt("Weapon Camera", {0, 1.7f, -4});
        weaponCamera = &weapon.AddComponent<host::Camera>();
        weaponCamera->depth = 1;
        canvas = &makeAt("Canvas", {});
        rig = &makeAt("Security cameras", {20, 5, 20});
        rig->AddComponent<host::Camera>();
        // The rig and the icon start hidden; their active flags then show whether the terminal has
        // switched them on.
        rig->SetActive(false);
        icon = &makeAt("Terminal icon", {});
        icon->SetActive(false);

        host::GameObject& desk = volume("Terminal", {0, 1, 0}, {3, 2, 3});
        terminal = &desk.AddComponent<Computer>();
        terminal->canvs = canvas;
        terminal->weaponCam = weaponCamera;
        terminal->cameras = rig;
        terminal->compIcon = icon;
        frame();
    }
    // The use ray reports what it points at; the icon follows on the next frame.
    void aimAt(const std::string& tag) {
        Computer::useRayHit(tag);
        frame();
    }
    // useComp is set while the player is inside and not viewing, comp while he also aims at the
    // terminal, and computer while he views the cameras. As the expected states show, viewing
    // clears the first two.
    struct State {
        bool useComp, comp, computer, iconShown;
    };
    // Three of the values are static members of Computer and outlive a single terminal; the last
    // is read from the icon in the scene.
    State state() const {
        return {Computer::useComp, Computer::comp, Computer::computer, icon->activeSelf()};
    }
    void expectState(State want) const {
        State got = state();
        EXPECT_EQ(got.useComp, want.useComp);
        EXPECT_EQ(got.comp, want.comp);
        EXPECT_EQ(got.computer, want.computer);
        EXPECT_EQ(got.iconShown, want.iconShown);
    }
    // Covers what viewing changes: the rig, the weapon camera, the canvas, and the main camera's
    // depth and field of view.
    void expectNormalView() const {
        EXPECT_FALSE(rig->activeSelf());
        EXPECT_TRUE(weaponCamera->enabled());
        EXPECT_TRUE(canvas->activeSelf());
        EXPECT_FLOAT_EQ(mainCamera->depth, -1);
        EXPECT_FLOAT_EQ(mainCamera->fieldOfView, 65);
    }

    host::Camera *mainCamera = nullptr, *weaponCamera = nullptr;
    host::GameObject *canvas = nullptr, *rig = nullptr, *icon = nullptr;
    Computer* terminal = nullptr;
};

TEST_F(Terminal, TheIconComesUpOnlyWhenAimedAtFromInsideTheVolume) {
    struct Step {
        const char* what;
        const char* aim; // a tag the use ray reports, or nullptr to walk in
        State after;
    };
    // The steps run on one terminal and build on each other, so their order matters. Aiming from
    // outside is not remembered: after walking in, comp is still false until the ray reports the
    // tag again. "En1" is a mere prefix of "En11" and must not match.
    const Step steps[] = {
        {"aimed at from outside", "En11", {false, false, false, false}},
        {"walks in", nullptr, {true, false, false, false}},
        {"aims at the terminal", "En11", {true, true, false, true}},
        {"aims at the wall", "Untagged", {true, false, false, false}},
        {"aims at a terminal-like tag", "En1", {true, false, false, false}},
        {"aims back at the terminal", "En11", {true, true, false, true}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.aim)
            aimAt(s.aim);
        else
            walkIn("Player", {0, 1, 0});
        expectState(s.after);
    }
}

TEST_F(Terminal, ViewingSwitchesToTheRigAndLeavingPutsTheNormalViewBack) {
    host::GameObject& player = walkIn("Player", {0, 1, 0});
    aimAt("En11");
    // Calls the click handler directly; the frame after it lets the icon follow the new state.
    terminal->ComputerClick();
    frame();
    expectState({false, false, true, false});
    EXPECT_TRUE(rig->activeSelf());
    EXPECT_FALSE(weaponCamera->enabled());
    EXPECT_FALSE(canvas->activeSelf());
    // Viewing moves the main camera from depth -1 to -3 and narrows its view from 65 to 0.4, so
    // the exit below has real changes to undo.
    EXPECT_FLOAT_EQ(mainCamera->depth, -3);
    EXPECT_FLOAT_EQ(mainCamera->fieldOfView, 0.4f);
    EXPECT_EQ(logged("Computer Trigger Enter"), 1);

    walkOut(player);
    expectState({false, false, false, false});
    expectNormalView();
    EXPECT_EQ(logged("Computer Trigger Exit"), 1);
}

// With the pointer captured by the look (or no pointer, on a pad) the icon cannot be clicked:
// the use input presses it, but only while it shows.
TEST_F(Terminal, TheUseInputPressesTheIconOnlyWhileItShows) {
    struct Case {
        const char* what;
        bool walkIn, aim;
        bool pad; // the pad's use button, else the key
        bool viewing;
    };
    const Case cases[] = {
        {"the key with the icon up", true, true, false, true},
        {"the pad's button with the icon up", true, true, true, true},
        {"the key in the volume, not aimed", true, false, false, false},
        {"the key aimed from outside", false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host::ScriptedInput input(world);
        // Null when the row has nobody walk in, in which case there is nobody to walk out at the
        // end either.
        host::GameObject* player = c.walkIn ? &walkIn("Player", {0, 1, 0}) : nullptr;
        // Aiming comes after walking in, because a hit reported from outside would not raise the
        // icon.
        if (c.aim) aimAt("En11");
        if (c.pad) {
            input.padConnect(0);
            input.padButton(0, host::PadButton::Y, true);
        } else {
            input.pressKey(host::KeyCode::F);
        }
        // The input is still held during this frame; it is released afterwards, so that the next
        // row starts with nothing pressed.
        frame();
        EXPECT_EQ(Computer::computer, c.viewing);
        EXPECT_EQ(rig->activeSelf(), c.viewing);
        if (c.pad)
            input.padButton(0, host::PadButton::Y, false).padDisconnect(0);
        else
            input.releaseKey(host::KeyCode::F);
        frame();
        // The icon may stay up only if the press did not start the viewing. In the first two rows
        // the press did, and the icon is down.
        EXPECT_EQ(icon->activeSelf(), c.walkIn && c.aim && !c.viewing);
        if (player) walkOut(*player);
        expectNormalView();
        // The flags are static and would otherwise carry over into the next row.
        Computer::ResetStatics();
    }
}

// Here the player leaves without having clicked: the icon must go down although there is no camera
// view to undo.
TEST_F(Terminal, LeavingWithTheIconUpTakesItDown) {
    host::GameObject& player = walkIn("Player", {0, 1, 0});
    aimAt("En11");
    ASSERT_TRUE(icon->activeSelf());
    walkOut(player);
    expectState({false, false, false, false});
    expectNormalView();
    // Aiming at it from outside again changes nothing.
    aimAt("En11");
    expectState({false, false, false, false});
}

TEST_F(Terminal, TheFlagsDoNotOutliveTheScene) {
    walkIn("Player", {0, 1, 0});
    aimAt("En11");
    terminal->ComputerClick();
    ASSERT_TRUE(Computer::computer);
    // Nobody walks out, so the clearing must come from the unloading itself. After it the test
    // reads just the static flags and leaves the pointers into the scene alone.
    host::World::require().unloadScene();
    EXPECT_FALSE(Computer::computer);
    EXPECT_FALSE(Computer::comp);
    EXPECT_FALSE(Computer::useComp);
}

} // namespace
