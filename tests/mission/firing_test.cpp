// The fire gate, the muzzle flash and the scope toggle.
#include <functional>
#include <string>

#include "host/input/input.h"
#include "mission_fixture.h"

namespace missiontest {
namespace {

// Drives a built mission with scripted fingers, mouse, keys and pads, and checks when the gun
// shoots, how long its flash stays lit, when the scope toggles and when the pointer is captured.
// Cases build the mission, run a frame so the HUD exists, queue input and then run more frames for
// it to take effect. Results are read from the manager's shot count, the flash objects and the
// static GameManager flags. The device actions form a table run by one parameterized test, and a
// Driver hands the fixture's tools to the table's lambdas.
class Firing : public MissionFixture {
protected:
    // Touch position (origin bottom-left) inside the fire area.
    Vector2 fireSpot() const { return {0.9f * SW, 0.1f * SH}; }
    // Measured from the top this is 0.58 SH, inside the scope button's span of 0.45 to 0.666 SH.
    Vector2 zoomSpot() const { return {0.9f * SW, 0.42f * SH}; }
};

TEST_F(Firing, HoldingFireShootsAgainOnlyWhenTheFireClipHasEnded) {
    buildMission();
    frame();
    input.touchBegin(0, fireSpot());
    frame();
    EXPECT_EQ(manager->playerGunBurst, 1);
    EXPECT_TRUE(gunAnimation->IsPlaying("Fire"));
    runFor(0.2); // the clip lasts 0.25 s
    EXPECT_EQ(manager->playerGunBurst, 1);
    runFor(0.1);
    EXPECT_EQ(manager->playerGunBurst, 2);
    runFor(1.0);
    // The finger has been down for about 1.3 s: the first shot plus five full clips of 0.25 s
    // makes 6. A new shot waits for the first frame after the clip ends, which can stretch the
    // rhythm enough to lose one, hence the range.
    EXPECT_GE(manager->playerGunBurst, 5);
    EXPECT_LE(manager->playerGunBurst, 6);
    input.touchEnd(0, fireSpot());
    frame();
    // Read after the frame that handles the lift, so a shot made in that very frame does not count
    // against the stop.
    const int fired = manager->playerGunBurst;
    runFor(1.0);
    EXPECT_EQ(manager->playerGunBurst, fired) << "lifting the finger stops the fire";
}

TEST_F(Firing, SeveralGuiPassesInOneFrameFireOnce) {
    buildMission();
    frame();
    // Two fingers on the button and a third elsewhere: each event is a GUI pass of its own.
    input.touchBegin(0, fireSpot()).touchBegin(1, fireSpot() + Vector2(10, 5)).touchBegin(2, {100, 100});
    frame();
    EXPECT_EQ(manager->playerGunBurst, 1);
    // The number of the frame just run is stored with the shot, which is how further passes in
    // that frame can be told from a new one.
    EXPECT_EQ(manager->m_LastFrameShot, Time::frameCount());
}

TEST_F(Firing, AFingerOutsideTheFireAreaDoesNotShoot) {
    buildMission();
    frame();
    input.touchBegin(0, {0.5f * SW, 0.5f * SH});
    // Five frames rather than one, so a shot that came late would show too.
    frame(5);
    EXPECT_EQ(manager->playerGunBurst, 0);
}

TEST_F(Firing, HeldMouseButtonFiresWhenNoFingerTouches) {
    buildMission();
    frame();
    // The mouse is in the open view, away from the fire area: unlike a finger, it needs no button
    // under it to shoot.
    input.mouseMove({300, 300}).mouseDown(0);
    frame();
    EXPECT_EQ(manager->playerGunBurst, 1);
}

TEST_F(Firing, AShotAtNothingChangesNoCounterButFlashesAndSounds) {
    PlayerPrefs::SetString("SoundOn", "True");
    buildMission();
    frame();
    // Called directly, with no target in place, so the shot goes through without any input and
    // strikes nothing.
    manager->BulletFire();
    EXPECT_EQ(GameManager::score, 0);
    EXPECT_EQ(GameManager::enemycounter, 0);
    EXPECT_EQ(game::HeliWing::wingsSpeed, 4000.0f);
    EXPECT_EQ(soundsOf("fire"), 2) << "at the camera and on its own source";
    frame();
    EXPECT_TRUE(flash1->enabled());
    EXPECT_TRUE(flash2->enabled());
    runFor(0.1);
    EXPECT_FALSE(flash1->enabled()) << "out 0.08 s after the shot";
}

TEST_F(Firing, ShotsAreSilentUnlessTheSwitchIsExactlyTrue) {
    for (const char* value : {"", "true", "False", "TRUE"}) {
        // Sounds captured for the previous value must go, or they would be counted again for this
        // one.
        trace::clearCaptured();
        PlayerPrefs::SetString("SoundOn", value);
        // The mission is built on the first pass only. Later values therefore reach a mission that
        // is already running.
        if (!manager) {
            buildMission();
            frame();
        }
        // Longer than the 0.25 s fire clip, so the previous pass's shot has finished.
        runFor(0.3);
        const int fired = manager->playerGunBurst;
        manager->BulletFire();
        // Shows that a shot was really made, so the silence checked next cannot come from a gun
        // that did not fire.
        EXPECT_EQ(manager->playerGunBurst, fired + 1);
        EXPECT_EQ(soundsOf("fire"), 0) << "SoundOn = '" << value << "'";
    }
}

TEST_F(Firing, HitFlashTimingsByTag) {
    struct Case {
        const char* tag;
        bool litAtOnce;
        bool litAfterQuarterSecond;
    };
    // Enemy3 and Sandbags go dark between 0.13 and 0.25 s, Enemy6 and TowerEnemy are still lit at
    // 0.25 s, and Rock does not light the flash at all.
    const Case cases[] = {{"Enemy3", true, false},
                          {"Enemy6", true, true},
                          {"TowerEnemy", true, true},
                          {"Sandbags", true, false},
                          {"Rock", false, false}};
    buildMission();
    frame();
    for (const Case& c : cases) {
        GameObject& t = target(c.tag, 50, std::string("target ") + c.tag);
        frame();
        manager->HitFire(); // resolves the shot without the gun's own flash
        EXPECT_EQ(flash1->enabled(), c.litAtOnce) << c.tag;
        runFor(0.13);
        EXPECT_EQ(flash1->enabled(), c.litAtOnce) << c.tag << " still lit before 0.15 s";
        runFor(0.12);
        EXPECT_EQ(flash1->enabled(), c.litAfterQuarterSecond) << c.tag;
        // Rows such as Enemy6 are still lit here. The flash is put out by hand, the target removed
        // so it cannot block the next one at the same distance, and 1.5 s run off so that delayed
        // calls from this shot do not reach the next row.
        manager->muzzle_stop();
        world.destroyImmediate(t);
        runFor(1.5);
    }
}

TEST_F(Firing, UntaggedHitSchedulesTheStopAtSeventeenHundredths) {
    buildMission();
    target("Rock");
    frame();
    manager->HitFire();
    // A Rock hit lights nothing, so the flash is started by hand to make the scheduled stop
    // visible: lit at 0.15 s, out at 0.20 s.
    manager->muzzle_start();
    runFor(0.15);
    EXPECT_TRUE(flash1->enabled());
    runFor(0.05);
    EXPECT_FALSE(flash1->enabled());
}

TEST_F(Firing, LiftingAFingerInsideTheScopeAreaTogglesTheScope) {
    buildMission();
    frame();
    input.touchBegin(0, zoomSpot());
    frame(3);
    EXPECT_FALSE(GameManager::isSnipper) << "not on the press";
    input.touchEnd(0, zoomSpot());
    frame();
    EXPECT_TRUE(GameManager::isSnipper);

    // Where the finger lifts decides, not where it landed, so this drag switches the scope back
    // off.
    input.touchBegin(1, {200, 200}); // starts outside, ends inside
    frame();
    input.touchMove(1, zoomSpot());
    frame();
    input.touchEnd(1, zoomSpot());
    frame();
    EXPECT_FALSE(GameManager::isSnipper);

    input.touchBegin(2, zoomSpot()); // starts inside, ends outside
    frame();
    input.touchMove(2, {200, 200});
    frame();
    input.touchEnd(2, {200, 200});
    frame();
    EXPECT_FALSE(GameManager::isSnipper);
}

TEST_F(Firing, RightMouseButtonTogglesTheScopeOncePerPress) {
    buildMission();
    frame();
    input.mouseMove({100, 100}).mouseDown(1);
    // Four frames with the button held: a toggle per frame would end with the scope off again.
    frame(4);
    EXPECT_TRUE(GameManager::isSnipper);
    input.mouseUp(1);
    frame();
    input.mouseDown(1);
    frame();
    EXPECT_FALSE(GameManager::isSnipper);
}

// Desktop and pad input: what each device action does to the gun, the scope and the pause.
// What a case may touch of the running mission.
struct Driver {
    // The table's lambdas live outside the fixture and cannot reach its protected members, so they
    // get references and a wrapped frame call. A Driver must not outlive the test that made it.
    ScriptedInput& input;
    std::function<void(int)> frame;
    GameManager& manager;
};

struct DeviceCase {
    const char* name;
    std::function<void(Driver&)> act; // runs after the HUD has been drawn once
    // Expected state after the action. The three are checked together, so an action with a side
    // effect on the others fails.
    int shots;
    bool scope;
    bool paused;
};
// GoogleTest finds this overload by argument type and prints the case name instead of the raw
// bytes.
void PrintTo(const DeviceCase& c, std::ostream* os) { *os << c.name; }

// Centre of a GUI rectangle as the mouse reports it (bottom-left origin).
Vector2 mouseAt(const Rect& gui) { return {gui.x + gui.width / 2, SH - (gui.y + gui.height / 2)}; }
// GUI rectangles count from the top. This centre is 0.08 SH down, which mouseAt turns into 0.92 SH
// up.
const Rect pauseButton(0.015f * SW, 0.02f * SH, 0.12f * SH, 0.12f * SH);
const Rect scopeButton(SW - 0.237f * SH, 0.45f * SH, 0.216f * SH, 0.216f * SH);

void click(Driver& f, Vector2 at) {
    f.input.mouseMove(at).mouseDown(0);
    // The hold has to stay shorter than the 0.25 s fire clip, or the click in the view would count
    // two shots instead of one.
    f.frame(3);
    f.input.mouseUp(0);
    f.frame(2);
}

const DeviceCase deviceCases[] = {
    {"click_on_the_pause_button_pauses_and_fires_nothing", [](Driver& f) { click(f, mouseAt(pauseButton)); },
     0, false, true},
    {"click_on_the_scope_button_toggles_the_scope_and_fires_nothing",
     [](Driver& f) { click(f, mouseAt(scopeButton)); }, 0, true, false},
    {"click_in_the_view_fires",
     [](Driver& f) {
         click(f, {0.5f * SW, 0.5f * SH});
     },
     1, false, false},
    {"click_while_paused_fires_nothing",
     [](Driver& f) {
         GameManager::isPause = true;
         click(f, {0.5f * SW, 0.5f * SH});
     },
     0, false, true},
    {"click_while_an_end_dialog_is_up_fires_nothing",
     [](Driver& f) {
         // The dialog flag blocks fire on its own; isPause stays false, as the row expects.
         f.manager.chkforgamegui = true;
         click(f, {0.5f * SW, 0.5f * SH});
     },
     0, false, false},
    {"zoom_key_toggles_the_scope",
     [](Driver& f) {
         f.input.tapKey(KeyCode::Z);
         f.frame(3);
     },
     0, true, false},
    {"pad_right_trigger_fires",
     [](Driver& f) {
         f.input.padConnect(0).padAxis(0, PadAxis::RightTrigger, 1);
         f.frame(1);
     },
     1, false, false},
    {"pad_left_trigger_toggles_the_scope_once_per_pull",
     [](Driver& f) {
         f.input.padConnect(0).padAxis(0, PadAxis::LeftTrigger, 1);
         f.frame(5);
     },
     0, true, false},
    {"pad_face_button_toggles_the_scope",
     [](Driver& f) {
         f.input.padConnect(0).padButton(0, PadButton::Y, true);
         // Two frames with the button down: toggling in both would leave the scope off.
         f.frame(2);
     },
     0, true, false},
    {"pad_start_pauses",
     [](Driver& f) {
         f.input.padConnect(0).padButton(0, PadButton::Start, true);
         f.frame(2);
     },
     0, false, true},
};

class DeviceInput : public MissionFixture, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(DeviceInput, EachActionActsOnWhatItIsMeantFor) {
    const DeviceCase& c = GetParam();
    buildMission();
    frame(2); // the HUD has been drawn: its buttons are where the mouse can find them
    // Made after buildMission, because it binds a reference to the manager.
    Driver driver{input, [this](int n) { frame(n); }, *manager};
    c.act(driver);
    EXPECT_EQ(manager->playerGunBurst, c.shots);
    EXPECT_EQ(GameManager::isSnipper, c.scope);
    EXPECT_EQ(GameManager::isPause, c.paused);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Actions, DeviceInput, ::testing::ValuesIn(deviceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Firing, ThePointerIsCapturedWhileTheMissionPlaysAndFreeInPauseAndDialogs) {
    GameManager& gm = buildMission();
    gm.gameObject().AddComponent<game::MouseLock>();
    frame(2);
    EXPECT_TRUE(Input::pointerLocked());
    GameManager::isPause = true;
    frame();
    EXPECT_FALSE(Input::pointerLocked()) << "paused";
    GameManager::isPause = false; // resumed, as the dialog's resume button does it
    Time::setTimeScale(1);
    frame();
    EXPECT_TRUE(Input::pointerLocked());
    gm.chkforgamegui = true;
    frame();
    EXPECT_FALSE(Input::pointerLocked()) << "an end dialog is up";
    // The pointer is captured again before the rig goes, so the last check sees the effect of the
    // destruction and not of the dialog. After Destroy and a frame, gm must not be used.
    gm.chkforgamegui = false;
    frame();
    Destroy(&gm.gameObject());
    frame();
    EXPECT_FALSE(Input::pointerLocked()) << "the mission's rig is gone";
}

} // namespace
} // namespace missiontest
