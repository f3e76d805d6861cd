// The mission controller's set-up, frame step and the rules that end a mission.
#include "mission_fixture.h"

namespace missiontest {
namespace {

// Adds no SetUp, so each test can store its keys and change shared state before it builds the
// mission.
class Objectives : public MissionFixture {};

struct ObjectiveCase {
    const char* what;
    int mission; // keys stored as the campaign menu does (0: none)
    int kills;
    bool heliDown;
    bool completes;
};

inline void PrintTo(const ObjectiveCase& c, std::ostream* os) { *os << c.what; }

class ObjectiveTable : public MissionFixture, public ::testing::WithParamInterface<ObjectiveCase> {};

// The counts are set after the first frame, because that frame resets enemyHelifire_2; the second
// frame then judges them.
TEST_P(ObjectiveTable, CompletesOnlyWhenItsKeysAndCountsHold) {
    const ObjectiveCase& c = GetParam();
    // Case 0 must not reach selectMission, where it would index in front of the tables.
    if (c.mission) selectMission(c.mission);
    buildMission();
    frame();
    GameManager::enemycounter = c.kills;
    GameManager::enemyHelifire_2 = c.heliDown;
    frame();
    EXPECT_EQ(manager->chkforgamegui, c.completes) << c.what;
    EXPECT_EQ(textureShown("mission complete"), c.completes) << c.what;
}

// Missions 1 to 3 complete on the exact count only: 20 does, 21 does not. Mission 4 accepts 35 or
// more, as the row with 41 shows. Missions 3 and 4 also need the helicopter down.
INSTANTIATE_TEST_SUITE_P(
    Missions, ObjectiveTable,
    ::testing::Values(ObjectiveCase{"mission 1 at 20", 1, 20, false, true},
                      ObjectiveCase{"mission 1 at 19", 1, 19, false, false},
                      ObjectiveCase{"mission 1 jumped to 21", 1, 21, false, false},
                      ObjectiveCase{"mission 2 at 25", 2, 25, false, true},
                      ObjectiveCase{"mission 2 jumped to 26", 2, 26, false, false},
                      ObjectiveCase{"mission 3 at 25 with the helicopter down", 3, 25, true, true},
                      ObjectiveCase{"mission 3 at 25, helicopter flying", 3, 25, false, false},
                      ObjectiveCase{"mission 3 jumped to 27", 3, 27, true, false},
                      ObjectiveCase{"mission 4 at 35", 4, 35, true, true},
                      ObjectiveCase{"mission 4 past the target", 4, 41, true, true},
                      ObjectiveCase{"mission 4 at 34", 4, 34, true, false},
                      ObjectiveCase{"mission 4, helicopter flying", 4, 35, false, false},
                      ObjectiveCase{"no mission keys", 0, 20, true, false}));

// The count is the right one for mission 2, so the absent key is the one thing that holds
// completion back.
TEST_F(Objectives, MissionTwoNeedsItsUnlockKey) {
    PlayerPrefs::SetInt("levelno", 2);
    PlayerPrefs::SetInt("levelno_4", 4); // mission 2 played without "levelno_2"
    buildMission();
    frame();
    GameManager::enemycounter = 25;
    frame();
    EXPECT_FALSE(manager->chkforgamegui);
}

TEST_F(Objectives, ReplayingMissionOneAfterUnlockingTwoStillEndsAtTwenty) {
    selectMission(2);
    // Overwrites levelno alone. levelno_4 stays 4 and levelno_2 stays 2, so the keys are those of
    // mission 1 plus the unlock of mission 2.
    PlayerPrefs::SetInt("levelno", 1); // the menu's mission 1 button
    buildMission();
    frame();
    GameManager::enemycounter = 20;
    frame();
    EXPECT_TRUE(manager->chkforgamegui);
}

TEST_F(Objectives, CompletionFreezesTimeOneSecondLater) {
    selectMission(1);
    buildMission();
    frame();
    // Switched on after the first frame, so the check below shows that completing the mission ends
    // the scope view.
    GameManager::isSnipper = true;
    GameManager::enemycounter = 20;
    frame();
    EXPECT_FALSE(GameManager::isSnipper);
    EXPECT_EQ(game::MouseLock::sensitivityX, 0.0f);
    EXPECT_FALSE(gunModel1->activeSelf());
    // The checks stand 0.9 s and 1.1 s after the completing frame, on either side of the
    // one-second delay.
    runFor(0.9);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    runFor(0.2);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(Objectives, HealthGoneFailsAndFreezesHalfASecondLater) {
    selectMission(1);
    buildMission();
    frame();
    // Takes the 1000 set by the first frame down to exactly 0, so reaching zero is enough to fail.
    GameManager::MAX_HEALTH -= 1000; // the enemies' attacks
    frame();
    EXPECT_TRUE(manager->chkforgamegui);
    EXPECT_TRUE(textureShown("mission failed"));
    EXPECT_FALSE(textureShown("fire button")) << "the HUD hides under the failure dialog";
    runFor(0.4);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    runFor(0.2);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

// The limit lies between the two distances tried: 100 - 70 = 30 leaves the mission running, 100 -
// 81 = 19 ends it.
TEST_F(Objectives, ReachingTheEndPointFailsWithHealthLeft) {
    selectMission(1);
    GameManager& gm = buildMission();
    GameObject& heli = GameObject::Create("PlayerHeli");
    GameObject& end = GameObject::Create("EndPoint");
    end.transform().setPosition({0, 0, 100});
    heli.transform().setPosition({0, 0, 70});
    // Set before the first frame, so the manager starts with both ends of the route known.
    gm.heliplayerobj = &heli.transform();
    gm.endpointobj = &end.transform();
    frame(2);
    EXPECT_FALSE(gm.chkforgamegui) << "30 units away";
    heli.transform().setPosition({0, 0, 81});
    frame();
    EXPECT_TRUE(gm.chkforgamegui) << "19 units away";
    // Full health shows that the distance alone caused the failure. The label counts the kills
    // still missing from mission 1's target: 20 - 0 = 20.
    EXPECT_EQ(GameManager::MAX_HEALTH, 1000.0f);
    EXPECT_TRUE(labelShown("20 Enemies are left "));
}

TEST_F(Objectives, CurrentHealthFollowsTheSharedHealthEveryFrame) {
    buildMission();
    frame();
    EXPECT_EQ(manager->currentHealth, 1000.0f);
    // The shared value is written directly; the manager's own copy catches up on the next frame.
    GameManager::MAX_HEALTH = 640;
    frame();
    EXPECT_EQ(manager->currentHealth, 640.0f);
}

// Like Objectives it builds nothing by itself, since these tests need to change state before the
// GameManager starts.
class FirstFrame : public MissionFixture {};

TEST_F(FirstFrame, PutsTheMissionStateBack) {
    // These statics belong to the class, not to the manager object, so values set before the
    // mission exists are still there when it starts.
    GameManager::enemyHelifire_2 = true;
    GameManager::gamebtn_6 = GameManager::gamebtn_10 = true;
    GameManager::isPause = true;
    GameManager::MAX_HEALTH = 12;
    GameManager::score = 70; // carried over from the menu: kept
    buildMission();
    gunModel1->SetActive(false);
    // The child is switched off separately, so showing the parent alone would not pass the check
    // below.
    gunModel1->transform().GetChild(0).gameObject().SetActive(false);
    frame();
    EXPECT_FALSE(GameManager::enemyHelifire_2);
    EXPECT_FALSE(GameManager::gamebtn_6);
    EXPECT_FALSE(GameManager::gamebtn_10);
    EXPECT_FALSE(GameManager::isPause);
    EXPECT_EQ(GameManager::MAX_HEALTH, 1000.0f);
    EXPECT_EQ(GameManager::score, 70);
    EXPECT_EQ(game::MouseLock::sensitivityX, 0.65f);
    EXPECT_EQ(game::MouseLock::sensitivityY, 0.65f);
    EXPECT_TRUE(gunModel1->transform().GetChild(0).gameObject().activeSelf()) << "shown with its children";
    EXPECT_FALSE(flash1->enabled());
    // The cast cuts the fraction off: 720 * 0.09 is 64.8 and gives 64.
    EXPECT_EQ(manager->texting->fontSize, int(SH * 0.09f));
    EXPECT_EQ(manager->rectFire.x, 0.85f * SW);
    EXPECT_EQ(manager->rectZoom.y, 0.38f * SH);
}

// Some sizes follow the height and others the width: 0.032 of 720 gives 23, 0.02 of 1280 gives 25.
TEST_F(FirstFrame, SizesTheFontsByTheScreen) {
    buildMission();
    frame();
    EXPECT_EQ(manager->guiSkin->custom(0).fontSize, int(0.032f * SH));
    EXPECT_EQ(manager->guiSkin->custom(1).fontSize, int(0.052f * SH));
    EXPECT_EQ(manager->guiSkin->custom(2).fontSize, int(0.02f * SW));
    EXPECT_EQ(manager->Style.fontSize, int(0.044f * SH));
    EXPECT_EQ(manager->Style_a.fontSize, int(0.037f * SH));
    EXPECT_EQ(manager->Style_c.fontSize, int(0.06f * SH));
    // Set after the first frame, which clears the flag. The dialog then puts style 0 at 1280 / 15
    // = 85, so this style's size depends on what is being drawn.
    GameManager::isPause = true;
    frame();
    EXPECT_EQ(manager->guiSkin->custom(0).fontSize, int(SW) / 15) << "the pause dialog's size";
}

TEST_F(FirstFrame, EnemyFireIsSilentForTwoSeconds) {
    buildMission();
    frame();
    EXPECT_TRUE(enemyFireSource->mute);
    // 1.9 s and then 2.1 s after the first frame, around the two-second limit.
    runFor(1.9);
    EXPECT_TRUE(enemyFireSource->mute);
    runFor(0.2);
    EXPECT_FALSE(enemyFireSource->mute);
}

TEST_F(FirstFrame, PinsThePlayerRigHeightEveryFrame) {
    buildMission();
    frame();
    Transform& player = GameObject::Find("Player")->transform();
    EXPECT_FLOAT_EQ(player.localPosition().y, 7.934039f);
    // Moves all three axes; the next frame may correct the height but has to leave x at 9.
    player.setLocalPosition({9, 50, 2});
    frame();
    EXPECT_FLOAT_EQ(player.localPosition().x, 9);
    EXPECT_FLOAT_EQ(player.localPosition().y, 7.934039f);
}

TEST_F(FirstFrame, HelicopterAmbienceRepeatsOnlyWithSoundOn) {
    PlayerPrefs::SetString("SoundOn", "True");
    buildMission();
    frame();
    EXPECT_EQ(soundsOf("heli"), 1);
    // Long enough for one repeat but not for two: the count goes from 1 to 2.
    runFor(24.1);
    EXPECT_EQ(soundsOf("heli"), 2);
}

TEST_F(FirstFrame, HelicopterAmbienceNeverStartsWithoutTheExactSwitch) {
    // Differs from the accepted "True" only in its first letter, so the comparison is
    // case-sensitive. 25 s also covers the time by which a repeat would have come.
    PlayerPrefs::SetString("SoundOn", "true");
    buildMission();
    runFor(25);
    EXPECT_EQ(soundsOf("heli"), 0);
}

TEST_F(FirstFrame, MessageLineIsClearedAfterThreeAndAHalfSeconds) {
    buildMission();
    frame();
    // Checks at 3.4 s and 3.6 s after the first frame, on both sides of the delay.
    runFor(3.4);
    EXPECT_EQ(manager->texting->text, "Clear the area");
    runFor(0.2);
    EXPECT_EQ(manager->texting->text, "");
}

TEST_F(Objectives, RocketLaunchShowsTheExplosionAndItsSoundASecondLater) {
    PlayerPrefs::SetString("SoundOn", "True");
    buildMission();
    frame();
    game::LauncherEnemy::isRocketFire = true;
    // One frame takes the flag back and shows the explosion; the sound is still to come, hence the
    // count of 0 here.
    frame();
    EXPECT_FALSE(game::LauncherEnemy::isRocketFire);
    EXPECT_TRUE(manager->explosion->activeSelf());
    EXPECT_EQ(soundsOf("explosion"), 0);
    runFor(1.05);
    EXPECT_EQ(soundsOf("explosion"), 2) << "at the camera and on its own source";
}

TEST_F(Objectives, HelicopterCrashSoundPlaysOnceAndClearsTheFlag) {
    PlayerPrefs::SetString("SoundOn", "True");
    buildMission();
    frame();
    game::helidestoryscript::isterrainhit = true;
    // Three frames, so a flag left standing would start the sound again and push the count above
    // 2.
    frame(3);
    EXPECT_FALSE(game::helidestoryscript::isterrainhit);
    EXPECT_EQ(soundsOf("heli crash"), 2);
}

} // namespace
} // namespace missiontest
