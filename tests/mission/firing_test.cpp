// The fire gate, the muzzle flash and the scope toggle.
#include "mission_fixture.h"

namespace missiontest {
namespace {

class Firing : public MissionFixture {
protected:
    // Touch position (origin bottom-left) inside the fire area.
    Vector2 fireSpot() const { return {0.9f * SW, 0.1f * SH}; }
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
    EXPECT_GE(manager->playerGunBurst, 5);
    EXPECT_LE(manager->playerGunBurst, 6);
    input.touchEnd(0, fireSpot());
    frame();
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
    EXPECT_EQ(manager->m_LastFrameShot, Time::frameCount());
}

TEST_F(Firing, AFingerOutsideTheFireAreaDoesNotShoot) {
    buildMission();
    frame();
    input.touchBegin(0, {0.5f * SW, 0.5f * SH});
    frame(5);
    EXPECT_EQ(manager->playerGunBurst, 0);
}

TEST_F(Firing, HeldMouseButtonFiresWhenNoFingerTouches) {
    buildMission();
    frame();
    input.mouseMove({300, 300}).mouseDown(0);
    frame();
    EXPECT_EQ(manager->playerGunBurst, 1);
}

TEST_F(Firing, AShotAtNothingChangesNoCounterButFlashesAndSounds) {
    PlayerPrefs::SetString("SoundOn", "True");
    buildMission();
    frame();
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
        trace::clearCaptured();
        PlayerPrefs::SetString("SoundOn", value);
        if (!manager) {
            buildMission();
            frame();
        }
        runFor(0.3);
        const int fired = manager->playerGunBurst;
        manager->BulletFire();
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
    frame(4);
    EXPECT_TRUE(GameManager::isSnipper);
    input.mouseUp(1);
    frame();
    input.mouseDown(1);
    frame();
    EXPECT_FALSE(GameManager::isSnipper);
}

} // namespace
} // namespace missiontest
