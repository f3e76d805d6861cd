// The playground's insertion and terminal scenes as content: they load without a fault and play
// through on their own, from the route change to the landing, and from the doorway to the
// security-camera view.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "game/register_types.h"
#include "host/anim/animator.h"
#include "host/app/host_modules.h"
#include "host/audio/audio_listener.h"
#include "host/core/game_object.h"
#include "host/core/time.h"
#include "host/core/trace.h"
#include "host/core/world.h"
#include "host/gui/canvas.h"
#include "host/input/key_code.h"
#include "host/input/scripted_input.h"
#include "host/kits/waypoints/waypoint_mover.h"
#include "host/render/camera.h"
#include "host/scene/content_file.h"
#include "host/scene/project.h"
#include "host/scene/scene_loader.h"
#include "level/computer.h"
#include "level/parachute_trg.h"
#include "level/soldier_drop_trig.h"
#include "sandbox/register_types.h"
#include "tests/support/behaviour_fixture.h"

namespace {

using namespace host;

class PlaygroundScene : public testing::Test {
protected:
    void load(const std::string& scene) {
        registerHostTypes();
        sandbox::registerTypes(TypeRegistry::instance());
        game::registerTypes(TypeRegistry::instance());
        TypeRegistry::instance().resetStatics();
        ASSERT_TRUE(Project::load(diag_));
        ASSERT_TRUE(loadSceneFile(world_, sceneFilePath(scene), diag_));
        ASSERT_TRUE(diag_.ok()) << diag_.errors().front().describe();
    }
    GameObject& find(const std::string& name) {
        auto go = GameObject::Find(name);
        if (!go) throw std::runtime_error("no active object named " + name);
        return *go;
    }
    static int logged(const std::string& text) {
        int n = 0;
        for (const auto& e : trace::capturedOf("log"))
            n += e.value("text", "") == text;
        return n;
    }
    void runUntil(double t) {
        while (Time::timeAsDouble() < t)
            world_.frame(1.0 / 50);
    }

    testsupport::CapturedRun captured_;
    World world_;
    ContentDiagnostics diag_;
};

TEST_F(PlaygroundScene, TheInsertionPlaysFromTheRouteChangeToTheLanding) {
    load("sandbox/insertion");
    auto& landing = *find("Landing zone").GetComponent<game::PARACHUTEtRG>();
    auto& drop = *find("Drop zone").GetComponent<game::soldier_Drop_trig>();
    auto& mover = *find("Insertion heli").GetComponent<WaypointMover>();
    auto& cameraAnimator = *find("Main Camera").GetComponent<Animator>();
    ASSERT_TRUE(landing.fullG && landing.radar && landing.paraKhali && landing.parachut && drop.para);
    GameObject& rider = find("Rider");
    GameObject& hud = *landing.fullG;
    auto& riderAnimator = *rider.GetComponent<Animator>();

    // The rider moves to the door 4 s after the helicopter leaves the climb volume's start.
    runUntil(3.9);
    EXPECT_FALSE(riderAnimator.enabled());
    runUntil(4.2);
    EXPECT_TRUE(riderAnimator.enabled());

    // The helicopter turns at the marker "s7" before it reaches the drop volume.
    runUntil(7.5);
    EXPECT_EQ(mover.pathName, "heli2");
    EXPECT_TRUE(cameraAnimator.GetBool("go"));
    EXPECT_FALSE(rider.activeSelf());
    EXPECT_TRUE(drop.soldierJmp->activeSelf());
    EXPECT_EQ(logged("Heli Triggered"), 0);
    EXPECT_FALSE(hud.activeSelf());

    // Over the drop volume the jumper goes; the canopy opens and the helicopter leaves.
    runUntil(19);
    EXPECT_EQ(logged("Heli Triggered"), 1);
    EXPECT_TRUE(drop.para->activeSelf());
    EXPECT_FALSE(drop.Heli->activeSelf());
    EXPECT_FALSE(hud.activeSelf());

    // The rig reaches the landing zone and hands over, with the radar.
    runUntil(28);
    EXPECT_FALSE(landing.parachut->activeSelf());
    EXPECT_TRUE(landing.paraKhali->activeSelf());
    EXPECT_TRUE(landing.radar->activeSelf());
    EXPECT_TRUE(hud.activeSelf());
    EXPECT_FALSE(landing.tapBtn->activeSelf());
    EXPECT_TRUE(find("Main Camera").GetComponent<AudioListener>()->enabled());
}

TEST_F(PlaygroundScene, TheSkipButtonHandsOverDuringTheDescentWithoutTheRadar) {
    load("sandbox/insertion");
    auto& landing = *find("Landing zone").GetComponent<game::PARACHUTEtRG>();
    runUntil(14);
    ASSERT_TRUE(landing.parachut->activeSelf()) << "the rig should be on its way down";
    find("Skip").GetComponent<Button>()->Press();
    world_.frame(1.0 / 50);
    EXPECT_TRUE(landing.fullG->activeSelf());
    EXPECT_TRUE(landing.tools->activeSelf());
    EXPECT_FALSE(landing.parachut->activeSelf());
    EXPECT_FALSE(landing.Heli->activeSelf());
    EXPECT_FALSE(landing.tapBtn->activeSelf());
    EXPECT_TRUE(landing.paraKhali->activeSelf());
    runUntil(28);
    EXPECT_FALSE(landing.radar->activeSelf());
}

TEST_F(PlaygroundScene, ThePlayerWalksToTheTerminalViewsTheCamerasAndWalksAway) {
    load("sandbox/terminal");
    auto& terminal = *find("Terminal zone").GetComponent<game::Computer>();
    ASSERT_TRUE(terminal.cameras && terminal.compIcon && terminal.canvs && terminal.weaponCam);
    auto main = Camera::main();
    ASSERT_TRUE(main);
    const float fieldOfView = main->fieldOfView;
    ScriptedInput input(world_);

    // Walk up to the desk and look down at the screen: the icon comes up.
    input.pressKey(KeyCode::W);
    runUntil(3.0);
    input.releaseKey(KeyCode::W);
    for (int i = 0; i < 5; ++i) {
        input.mouseMoveBy({0, -15});
        world_.frame(1.0 / 50);
    }
    runUntil(4.5);
    EXPECT_TRUE(game::Computer::useComp);
    ASSERT_TRUE(terminal.compIcon->activeSelf());

    terminal.compIcon->GetComponent<Button>()->Press();
    world_.frame(1.0 / 50);
    EXPECT_TRUE(game::Computer::computer);
    EXPECT_EQ(logged("Computer Trigger Enter"), 1);
    EXPECT_TRUE(terminal.cameras->activeSelf());
    EXPECT_FALSE(terminal.canvs->activeSelf());
    EXPECT_FALSE(terminal.weaponCam->enabled());
    EXPECT_FLOAT_EQ(main->depth, -3);

    // Backing out of the room puts the normal view back.
    input.pressKey(KeyCode::S);
    runUntil(8.0);
    input.releaseKey(KeyCode::S);
    world_.frame(1.0 / 50);
    EXPECT_FALSE(game::Computer::computer);
    EXPECT_EQ(logged("Computer Trigger Exit"), 1);
    EXPECT_FALSE(terminal.cameras->activeSelf());
    EXPECT_TRUE(terminal.canvs->activeSelf());
    EXPECT_TRUE(terminal.weaponCam->enabled());
    EXPECT_FLOAT_EQ(main->depth, -1);
    EXPECT_FLOAT_EQ(main->fieldOfView, fieldOfView);
}

} // namespace
