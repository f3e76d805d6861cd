// The rocket launcher soldiers: cadence, harm at launch, re-targeting, the two rocket sources,
// rocket flight under the physics module and the clean-up of launched rockets.
#include <string>

#include "enemies/ground/launcher_enemy.h"
#include "host/physics/physics_world.h"
#include "mission/bullet.h"
#include "tests/enemies/ground/ground_fixture.h"

namespace {

using game::GameManager;
using game::LauncherEnemy;
using game::LauncherEnemy1;
using game::LauncherEnemy_menu;
using game::LauncherSoldier;
using groundtest::GroundTest;

// Puts a launcher soldier and its targets into a headless World and judges it by the health it
// takes, the rockets it leaves and its fire flag. A test places the player and the object the
// soldier re-targets to, prepares a rocket source, adds the soldier and runs frames. LauncherEnemy
// copies a template handed to it, while the other two classes copy the rockets found under
// "Launcher_enemy". Health and the fire flags are class-wide statics, so tests with several cases
// make a fresh World for each to start from launch values.
class LauncherTest : public GroundTest {
protected:
    // The player ("Player") and the re-target object standing at the same spot.
    void makeTargets(host::Vector3 at, const std::string& retarget) {
        playerObject = &makePlayer(at);
        // An empty name creates nothing and leaves retargetObject as it was, so a caller that
        // loops over cases must clear it first.
        if (!retarget.empty()) retargetObject = &makePlayer(at, retarget, "Untagged");
    }
    void moveTargets(host::Vector3 at) {
        playerObject->transform().setPosition(at);
        if (retargetObject) retargetObject->transform().setPosition(at);
    }
    // Builds the soldier at the given spot, with its clip player on the "model" child and the
    // launch point 2 up and 1 ahead of the root. A LauncherEnemy still needs its rocketObject set
    // by the caller before the first launch.
    template <class T>
    T& makeLauncher(host::Vector3 at = {0, 0, 0}) {
        root = &makeSoldierRoot("Launcher", at);
        // Kinematic, so gravity and collisions do not move the soldier during a test.
        root->AddComponent<host::Rigidbody>().setIsKinematic(true);
        clips = &clipPlayer(modelOf(*root).gameObject(), {"Fire"}, 0.5f);
        host::GameObject& muzzle = host::GameObject::Create("RocketPoint");
        muzzle.transform().SetParent(&root->transform(), false);
        muzzle.transform().setLocalPosition({0, 2, 1});
        auto& soldier = root->AddComponent<T>();
        soldier.model = &modelOf(*root);
        soldier.attackAnim = clips->GetClip("Fire");
        soldier.rocketPostion = &muzzle;
        return soldier;
    }
    // The template rocket of LauncherEnemy: a small body the physics module flies.
    host::GameObject& makeRocketTemplate(bool withImpact = false) {
        return makeTemplate("Rocket", [withImpact](host::GameObject& r) {
            r.AddComponent<host::BoxCollider>().setSize({0.2f, 0.2f, 1});
            // An ordinary body with the default mass of 1, which the expected speed of a launched
            // rocket relies on.
            r.AddComponent<host::Rigidbody>();
            if (withImpact) r.AddComponent<game::RocketCollision>();
        });
    }
    // "Launcher_enemy" with `count` borrowed "Rocket" children.
    host::GameObject& makeBorrowedRockets(int count) {
        host::GameObject& holder = host::GameObject::Create("Launcher_enemy");
        holder.transform().setPosition({50, 0, 50});
        for (int i = 0; i < count; ++i) {
            host::GameObject& r = host::GameObject::Create("Rocket");
            r.transform().SetParent(&holder.transform(), false);
            // Gets a collider but no Rigidbody, so a body found on it later can only have been
            // added by the soldier.
            r.AddComponent<host::BoxCollider>().setSize({0.2f, 0.2f, 1});
        }
        return holder;
    }
    // Game times of the frames in which health fell, with the fall, over `seconds`.
    std::vector<std::pair<double, float>> launches(double seconds) {
        std::vector<std::pair<double, float>> out;
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) {
            float before = GameManager::MAX_HEALTH;
            world.frame(groundtest::frame60);
            // Compares once per frame, so several launches within one frame come out as a single
            // entry with their falls added up.
            if (GameManager::MAX_HEALTH < before)
                out.emplace_back(world.time().time, before - GameManager::MAX_HEALTH);
        }
        return out;
    }

    host::GameObject* playerObject = nullptr;
    host::GameObject* retargetObject = nullptr;
    host::GameObject* root = nullptr;
    host::Animation* clips = nullptr;
};

TEST_F(LauncherTest, LaunchesAfterThreeTenthsThenEveryFourSecondsTakingTenAtLaunch) {
    makeTargets({0, 0, 100}, "First Person Controlss");
    auto& soldier = makeLauncher<LauncherEnemy>();
    soldier.rocketObject = &makeRocketTemplate();
    // 8.5 s takes in the launches near 0.32, 4.32 and 8.32 s; a fourth would come near 12.32 s.
    auto times = launches(8.5);
    ASSERT_EQ(times.size(), 3u);
    // The first frame starts the series and the 0.3 s count from there. The tolerance is one
    // frame, since a launch can only fall on a frame.
    EXPECT_NEAR(times[0].first, 1.0 / 60 + 0.3, 1.0 / 60 + 1e-6);
    EXPECT_NEAR(times[1].first - times[0].first, 4, 1.0 / 60 + 1e-6);
    EXPECT_NEAR(times[2].first - times[1].first, 4, 1.0 / 60 + 1e-6);
    for (auto& [t, harm] : times)
        EXPECT_FLOAT_EQ(harm, 10);
    EXPECT_TRUE(LauncherEnemy::isRocketFire);
    EXPECT_TRUE(clips->IsPlaying("Fire") || (*clips)["Fire"]->layer == 2);
    EXPECT_EQ((*clips)["Fire"]->layer, 2);
    EXPECT_EQ(root->GetComponent<host::Rigidbody>()->constraints(), host::FreezeAll);
}

TEST_F(LauncherTest, SetsTheSharedFireFlagAtEveryLaunchForTheMissionControllerToClear) {
    makeTargets({0, 0, 100}, "First Person Controlss");
    makeLauncher<LauncherEnemy>().rocketObject = &makeRocketTemplate();
    // 0.2 s is before the first launch near 0.32 s, and the next 0.2 s takes the clock past it.
    run(0.2);
    EXPECT_FALSE(LauncherEnemy::isRocketFire);
    run(0.2);
    EXPECT_TRUE(LauncherEnemy::isRocketFire);
    // Cleared by hand here; otherwise the flag would still be set from the first launch and the
    // second could not be told apart.
    LauncherEnemy::isRocketFire = false; // the mission controller has shown the explosion
    // Brings the clock to 3.9 s, short of the second launch near 4.32 s; the 0.6 s below takes it
    // to 4.5 s.
    run(3.5);
    EXPECT_FALSE(LauncherEnemy::isRocketFire);
    run(0.6);
    EXPECT_TRUE(LauncherEnemy::isRocketFire);
}

// A soldier class and the attackDist it has when nobody sets one.
struct RangeCase {
    const char* kind;
    float defaultRange;
};

TEST_F(LauncherTest, DefaultRangesCountTheExactDistanceAsInRange) {
    const RangeCase cases[] = {{"LauncherEnemy", 150}, {"LauncherEnemy_menu", 10}, {"LauncherEnemy1", 160}};
    for (const auto& c : cases) {
        // Each class is tried at its exact range and 0.01 beyond it, for LauncherEnemy at 150 and
        // 150.01.
        for (float extra : {0.0f, 0.01f}) {
            SCOPED_TRACE(std::string(c.kind) + (extra > 0 ? " just outside" : " at range"));
            host::World fresh;
            bool templ = std::string(c.kind) == "LauncherEnemy";
            makeTargets({0, 0, c.defaultRange + extra},
                        templ ? "First Person Controlss" : "First Person Controls");
            LauncherSoldier* s = nullptr;
            if (templ) {
                auto& l = makeLauncher<LauncherEnemy>();
                l.rocketObject = &makeRocketTemplate();
                s = &l;
            } else {
                makeBorrowedRockets(1);
                // The cast gives both branches of the conditional the same pointer type; pointers
                // to two sibling classes would not compile together.
                s = std::string(c.kind) == "LauncherEnemy1"
                        ? static_cast<LauncherSoldier*>(&makeLauncher<LauncherEnemy1>())
                        : &makeLauncher<LauncherEnemy_menu>();
            }
            EXPECT_FLOAT_EQ(s->attackDist, c.defaultRange);
            // 30 frames are 0.5 s, past the 0.3 s before a first launch and far short of a second.
            fresh.frames(30, groundtest::frame60);
            EXPECT_EQ(s->firing(), extra == 0);
            EXPECT_EQ(GameManager::MAX_HEALTH < 1000, extra == 0);
            if (extra > 0) {
                // A soldier that has not opened fire leaves its clip on layer -1; one that fires
                // has it on layer 2.
                EXPECT_EQ((*clips)["Fire"]->layer, -1);
            }
        }
    }
}

struct RetargetCase {
    const char* kind;
    const char* present; // the name of the object standing with the player
    bool fires;
};

// The two names differ only in a final "s", and each class accepts just one of them. The player
// itself is present and in range in each case, so a soldier that holds its fire does so for want
// of the re-target object.
TEST_F(LauncherTest, FiresOnlyWhenItsReTargetNameIsInTheScene) {
    const RetargetCase cases[] = {
        {"LauncherEnemy", "First Person Controlss", true},
        {"LauncherEnemy", "First Person Controls", false},
        {"LauncherEnemy", "", false},
        {"LauncherEnemy1", "First Person Controls", true},
        {"LauncherEnemy1", "First Person Controlss", false},
        {"LauncherEnemy_menu", "First Person Controls", true},
        {"LauncherEnemy_menu", "First Person Controlss", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " with '" + c.present + "'");
        host::World fresh;
        // The pointer still refers to an object of the previous case's World, and the case with an
        // empty name would not overwrite it.
        retargetObject = nullptr;
        // 5 units is inside even the shortest default range, the 10 of LauncherEnemy_menu.
        makeTargets({0, 0, 5}, c.present);
        LauncherSoldier* s = nullptr;
        if (std::string(c.kind) == "LauncherEnemy") {
            auto& l = makeLauncher<LauncherEnemy>();
            l.rocketObject = &makeRocketTemplate();
            s = &l;
        } else {
            makeBorrowedRockets(1);
            s = std::string(c.kind) == "LauncherEnemy1"
                    ? static_cast<LauncherSoldier*>(&makeLauncher<LauncherEnemy1>())
                    : &makeLauncher<LauncherEnemy_menu>();
        }
        fresh.frames(30, groundtest::frame60);
        EXPECT_EQ(s->firing(), c.fires);
        EXPECT_EQ(GameManager::MAX_HEALTH < 1000, c.fires);
        if (c.fires) {
            // The player and the re-target object share one position, so only the pointer shows
            // which of them the soldier now follows.
            EXPECT_EQ(s->currentPlayer(), &retargetObject->transform()) << "re-targeted";
        }
    }
}

TEST_F(LauncherTest, TemplateRocketFliesUnderPhysicsAlongTheSoldiersFacingAndIsDestroyedAfterThreeSeconds) {
    makeTargets({100, 0, 0}, "First Person Controlss"); // the soldier turns to face +x
    auto& soldier = makeLauncher<LauncherEnemy>();
    host::GameObject& rocketTemplate = makeRocketTemplate();
    soldier.rocketObject = &rocketTemplate;
    // 0.32 s rounds to 19 frames: one that starts the series and 18 for the 0.3 s delay, so the
    // rocket has just been launched.
    run(0.32);
    host::GameObject* rocket = soldier.lastRocket();
    ASSERT_NE(rocket, nullptr);
    EXPECT_EQ(rocket->name, "Rocket(Clone)");
    // Reads the template and not the copy: the launch sets the scale on the original, so later
    // copies start from it as well.
    host::Vector3 scale = rocketTemplate.transform().localScale();
    EXPECT_FLOAT_EQ(scale.x, 0.5f);
    EXPECT_FLOAT_EQ(scale.y, 0.4f);
    EXPECT_FLOAT_EQ(scale.z, 0.3f);
    host::Vector3 start = rocket->transform().position();
    run(0.3);
    host::Vector3 moved = rocket->transform().position() - start;
    EXPECT_GT(moved.x, 10) << "pushed by 2500 along the soldier's forward";
    EXPECT_NEAR(moved.z, 0, 1);
    host::Vector3 v = rocket->GetComponent<host::Rigidbody>()->velocity();
    // A force of 2500 acting for one physics step of 0.02 s on a mass of 1 gives a speed of 50.
    EXPECT_NEAR(v.x, 2500 * 0.02f, 1);
    run(2.55); // about 2.85 s after the launch
    EXPECT_EQ(liveNamed("Rocket(Clone)"), 1);
    // Now about 3.15 s after the launch and still before the second one at 4 s, so no new rocket
    // disturbs the count.
    run(0.3);
    EXPECT_EQ(liveNamed("Rocket(Clone)"), 0) << "\"DestroyRocket\" 3 s after the launch";
}

TEST_F(LauncherTest, LaunchedRocketMeetingThePlayerIsHiddenByItsImpactBehaviour) {
    makeTargets({0, 0, 30}, "First Person Controlss");
    host::GameObject& body = host::GameObject::Create("PlayerBody");
    body.tag = "Player";
    // The box spans y -2 to 10 and z 11.5 to 12.5, right across the path of a rocket that starts
    // at height 2 and flies along z.
    body.transform().setPosition({0, 4, 12});
    body.AddComponent<host::BoxCollider>().setSize({8, 12, 1});
    auto& soldier = makeLauncher<LauncherEnemy>();
    soldier.rocketObject = &makeRocketTemplate(true);
    run(0.32);
    // A Ref turns false once its object is destroyed, which lets the checks below tell a hidden
    // rocket from a removed one.
    host::Ref<host::GameObject> rocket = soldier.lastRocket();
    ASSERT_TRUE(rocket);
    EXPECT_TRUE(rocket->activeSelf());
    // At about 50 units a second the rocket needs roughly 0.2 s to reach the body. Without it, 0.5
    // s would carry the rocket to about z 26, well beyond the 16 checked below.
    run(0.5);
    ASSERT_TRUE(rocket) << "hidden, not destroyed, before its clean-up";
    EXPECT_FALSE(rocket->activeSelf());
    EXPECT_LT(rocket->transform().position().z, 16) << "stopped at the body, not flown on";
}

// The harm grows with the number of "Rocket" children: 3 of them take 3 * 20 = 60 in one launch.
// With none, the soldier takes no health and leaves its flag clear.
TEST_F(LauncherTest, BorrowedRocketsEachLaunchAndEachTakeTwenty) {
    struct Case {
        const char* kind;
        int rockets;
        float harm;
    };
    const Case cases[] = {{"LauncherEnemy_menu", 1, 20},
                          {"LauncherEnemy1", 1, 20},
                          {"LauncherEnemy1", 2, 40},
                          {"LauncherEnemy_menu", 3, 60},
                          {"LauncherEnemy1", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " with " + std::to_string(c.rockets) + " rockets");
        host::World fresh;
        makeTargets({0, 0, 5}, "First Person Controls");
        host::GameObject& holder = makeBorrowedRockets(c.rockets);
        if (std::string(c.kind) == "LauncherEnemy1")
            makeLauncher<LauncherEnemy1>();
        else
            makeLauncher<LauncherEnemy_menu>();
        // Just past the launch and before the copies are cleaned up, so they can still be counted.
        fresh.frames(20, groundtest::frame60); // 0.33 s
        EXPECT_FLOAT_EQ(1000 - GameManager::MAX_HEALTH, c.harm);
        EXPECT_EQ(liveNamed("Rocket(Clone)"), c.rockets);
        bool flag = std::string(c.kind) == "LauncherEnemy1" ? LauncherEnemy1::isRocketFire
                                                            : LauncherEnemy_menu::isRocketFire;
        EXPECT_EQ(flag, c.rockets > 0) << "the class's own flag";
        EXPECT_FALSE(LauncherEnemy::isRocketFire) << "the controller's flag stays clear";
        // The children are the originals, not the launched copies. The soldier has given them a
        // body and a tag and moved them to a parking place, measured from their holder.
        for (host::Transform* child : holder.transform().children()) {
            auto body = child->gameObject().GetComponent<host::Rigidbody>();
            ASSERT_TRUE(body);
            EXPECT_FLOAT_EQ(body->mass(), 0.4f);
            EXPECT_FALSE(body->useGravity());
            EXPECT_EQ(child->gameObject().tag, "Rocket");
            host::Vector3 parked = child->localPosition();
            // Several parked rockets overlap there and nudge each other apart a little.
            EXPECT_NEAR(parked.x, -192.7407f, 0.05f);
            EXPECT_NEAR(parked.y, 20.44312f, 0.05f);
            EXPECT_NEAR(parked.z, 117.4433f, 0.05f);
        }
    }
}

TEST_F(LauncherTest, BorrowedRocketCopyIsRemovedAboutOnePointThreeSecondsAfterLaunch) {
    makeTargets({0, 0, 5}, "First Person Controls");
    makeBorrowedRockets(1);
    auto& soldier = makeLauncher<LauncherEnemy1>();
    run(0.32);
    ASSERT_EQ(liveNamed("Rocket(Clone)"), 1);
    host::Ref<host::GameObject> copy = soldier.lastRocket();
    world.frame(groundtest::frame60); // the push acts in the next physics step
    EXPECT_GT(copy->GetComponent<host::Rigidbody>()->velocity().magnitude(), 50) << "a real push";
    // With the frame above this makes 73 frames, about 1.22 s after the launch; the 9 below make
    // 82, about 1.37 s, past the removal at 0.6 + 0.7 = 1.3 s.
    run(1.2); // 1.2 s after the launch
    EXPECT_TRUE(copy);
    run(0.15);
    EXPECT_FALSE(copy) << "\"HideRocket\" at 0.6 s destroys the copy 0.7 s later";
}

TEST_F(LauncherTest, PauseCancelsTheSeriesWhileTheSoldierKeepsFacingThePlayer) {
    makeTargets({0, 0, 50}, "First Person Controlss");
    auto& soldier = makeLauncher<LauncherEnemy>();
    soldier.rocketObject = &makeRocketTemplate();
    run(1);
    EXPECT_FLOAT_EQ(GameManager::MAX_HEALTH, 990);
    GameManager::isPause = true;
    // 40 units away is still well inside the range of 150, so only the pause can be what stops the
    // firing.
    moveTargets({-40, 0, 0});
    world.frame(groundtest::frame60);
    EXPECT_NEAR(root->transform().forward().x, -1, 1e-4f) << "facing goes on while paused";
    EXPECT_FALSE(clips->isPlaying());
    // Longer than the 4 s between launches, so a series that had merely gone on unseen would have
    // taken health by now.
    run(5);
    EXPECT_FLOAT_EQ(GameManager::MAX_HEALTH, 990);
    GameManager::isPause = false;
    auto times = launches(0.5);
    ASSERT_EQ(times.size(), 1u);
    // launches ran for 0.5 s, so the current time less 0.5 is the moment the pause ended. The
    // delay starts afresh from there instead of resuming the old 4 s rhythm.
    EXPECT_NEAR(times[0].first - (world.time().time - 0.5), 0.3 + 1.0 / 60, 1.0 / 60 + 1e-6)
        << "0.3 s after the first in-range frame after the pause";
}

TEST_F(LauncherTest, AKilledLauncherLeavesItsLastRocketAndSchedulesNothingMore) {
    makeTargets({0, 0, 50}, "First Person Controlss");
    auto& soldier = makeLauncher<LauncherEnemy>();
    soldier.rocketObject = &makeRocketTemplate();
    run(0.4);
    // The first launch is over by 0.4 s, so the soldier goes with a rocket in flight and both its
    // clean-up and the next launch still to come.
    host::Destroy(root);
    // Covers the clean-up due 3 s after the launch and the second launch due after 4 s. Both were
    // deferred calls on the soldier, so neither happens.
    run(5);
    EXPECT_FLOAT_EQ(GameManager::MAX_HEALTH, 990);
    EXPECT_EQ(liveNamed("Rocket(Clone)"), 1) << "its pending clean-up ended with it";
}

} // namespace
