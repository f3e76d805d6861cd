// The downed enemy helicopter: it spins and sinks with a fire trail once shot down, explodes
// once at the crash height, leaves its wreck and smoke for fixed times and is removed.
#include "air_fixture.h"
#include "enemies/air/helidestoryscript.h"
#include "mission/game_manager.h"

namespace {

using airtest::AirTest;
using airtest::frame60;
using game::GameManager;
using game::helidestoryscript;
using host::Vector3;

// The fall ends in the first frame at or below this height. Tests place the helicopter relative to
// it to choose when it crashes: at 10 units per second, 5 units above means half a second of
// falling.
constexpr float crashHeight = -85.80334f;

// Tests build a helicopter, set GameManager::enemyHelifire_2 to shoot it down and step frames
// until the behaviour raises isterrainhit. These flags and onetime are statics shared by all
// instances; making the fixture's World resets them between tests.
class CrashTest : public AirTest {
protected:
    // The crash behaviour on its own object (so that it outlives the helicopter it removes)
    // unless `onRoot` puts it on the helicopter itself.
    void build(float height, bool onRoot = false) {
        model = &makeAt("EnemyHeli", {5, height, 7});
        holder = onRoot ? model : &makeAt("Faller", {5, height, 7});
        crash = &holder->AddComponent<helidestoryscript>();
        // Empty templates are enough, because the tests look just at the copies' names, positions
        // and lifetimes.
        crash->dieEffects1 = &makeEmptyTemplate("Trail");
        crash->dieEffects2 = &makeEmptyTemplate("Blast");
        crash->dieEffects3 = &makeEmptyTemplate("Blast3");
        crash->dieEffects5 = &makeEmptyTemplate("Blast5");
        crash->destroyheli = &makeEmptyTemplate("Wreck");
        crash->smokeEffectpartical = &makeEmptyTemplate("Smoke");
        crash->enemyhelicopter = model;
    }
    // The behaviour moves the object it sits on, which is the helicopter itself only with onRoot.
    host::Transform& falling() { return holder->transform(); }

    // Seconds from now until `object` is gone.
    double lifeLeft(const host::Ref<host::GameObject>& object, double limit = 15) {
        // Relies on the Ref turning false once its object is destroyed. A timeout comes back as
        // -1, which no expected lifetime matches.
        const double from = now();
        const double gone = timeWhen([&] { return !object; }, limit);
        return gone < 0 ? -1 : gone - from;
    }

    // Plain pointers, which do not notice destruction. The model goes 0.1 s after the crash, so
    // later checks read the holder; with onRoot the holder and the behaviour go too.
    host::GameObject* model = nullptr;
    host::GameObject* holder = nullptr;
    helidestoryscript* crash = nullptr;
};

TEST_F(CrashTest, AFlyingHelicopterNeitherFallsNorTrails) {
    build(0);
    run(2);
    EXPECT_LT(Vector3::Distance(falling().position(), {5, 0, 7}), 1e-5f);
    EXPECT_EQ(countNamed("Trail(Clone)"), 0);
}

TEST_F(CrashTest, ShotDownItSpinsAtFiftyDegreesAndSinksAtTenUnitsPerSecond) {
    build(0);
    // One frame before the shot, so that the following second consists of exactly 60 falling
    // frames: 60 times 10/60 is 10 units.
    frame();
    GameManager::enemyHelifire_2 = true;
    run(1);
    EXPECT_NEAR(falling().position().y, -10, 1e-3);
    EXPECT_NEAR(falling().position().x, 5, 1e-4); // straight down in world axes
    EXPECT_NEAR(falling().eulerAngles().z, 50, 1e-2);
    EXPECT_NEAR(falling().eulerAngles().x, 0, 1e-3);
    EXPECT_FALSE(helidestoryscript::isterrainhit);
    EXPECT_EQ(countNamed("Blast(Clone)"), 0);
}

TEST_F(CrashTest, EachTrailCopyLivesThreeSeconds) {
    build(0);
    GameManager::enemyHelifire_2 = true;
    frame();
    // Keeps its own reference, because the behaviour reuses the field: after the crash it holds
    // the explosion.
    host::Ref<host::GameObject> first = crash->instance;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, "Trail(Clone)");
    EXPECT_NEAR(lifeLeft(first), 3, 1.5 * frame60);
    // One copy per falling frame, each gone after 3 s: about three seconds' worth stay alive.
    EXPECT_NEAR(countNamed("Trail(Clone)"), 180, 2);
}

TEST_F(CrashTest, TheCrashAtTheHeightSpawnsEveryEffectOnceAtTheHelicopter) {
    build(crashHeight + 5);
    GameManager::enemyHelifire_2 = true;
    // Stops in the very frame of the crash, before any effect has had time to expire.
    const double crashedAt = timeWhen([] { return helidestoryscript::isterrainhit; }, 2);
    ASSERT_GT(crashedAt, 0);
    EXPECT_NEAR(crashedAt, 0.5, 2 * frame60);
    EXPECT_TRUE(helidestoryscript::onetime);
    for (const char* effect :
         {"Blast(Clone)", "Blast3(Clone)", "Blast5(Clone)", "Wreck(Clone)", "Smoke(Clone)"}) {
        auto found = liveNamed(effect);
        ASSERT_EQ(found.size(), 1u) << effect;
        const Vector3 at = found[0]->transform().position();
        EXPECT_LE(at.y, crashHeight) << effect;
        // One frame's fall is 10/60, about 0.17 units, so the crash position cannot lie further
        // below the height than that.
        EXPECT_GT(at.y, crashHeight - 10 * frame60 - 1e-4f) << effect;
        EXPECT_NEAR(at.x, 5, 1e-4) << effect;
    }
    // The even-numbered fields hold the copies made from the templates in dieEffects3 and
    // dieEffects5.
    EXPECT_EQ(crash->dieEffects4->name, "Blast3(Clone)");
    EXPECT_EQ(crash->dieEffects6->name, "Blast5(Clone)");
    EXPECT_EQ(crash->destroyheli1->name, "Wreck(Clone)");
    EXPECT_EQ(crash->smokeEffectpart1->name, "Smoke(Clone)");
    EXPECT_EQ(crash->instance->name, "Blast(Clone)");
}

TEST_F(CrashTest, WreckSmokeAndExplosionsLastTheirTimes) {
    build(crashHeight + 1);
    GameManager::enemyHelifire_2 = true;
    ASSERT_GT(timeWhen([] { return helidestoryscript::isterrainhit; }, 2), 0);
    struct Life {
        const char* what;
        host::Ref<host::GameObject> object;
        double seconds;
    };
    // The references are taken in the frame of the crash, while all six objects still exist.
    std::vector<Life> lives = {
        {"helicopter", crash->enemyhelicopter, 0.1}, {"blast 3", crash->dieEffects4, 2},
        {"blast 5", crash->dieEffects6, 2},          {"explosion", crash->instance, 3},
        {"smoke", crash->smokeEffectpart1, 8},       {"wreck", crash->destroyheli1, 10}};
    const double crashedAt = now();
    // -1 means not yet seen gone. An object that outlives the loop keeps it and fails the
    // comparison below.
    std::vector<double> goneAt(lives.size(), -1);
    // One second longer than the longest life, the wreck's 10 s.
    while (now() < crashedAt + 11) {
        frame();
        for (size_t i = 0; i < lives.size(); ++i)
            if (goneAt[i] < 0 && !lives[i].object) goneAt[i] = now() - crashedAt;
    }
    for (size_t i = 0; i < lives.size(); ++i)
        EXPECT_NEAR(goneAt[i], lives[i].seconds, 1.5 * frame60) << lives[i].what;
}

TEST_F(CrashTest, TheExplosionHappensOncePerSceneRunEvenWhenTheFallResumes) {
    build(crashHeight + 1);
    GameManager::enemyHelifire_2 = true;
    ASSERT_GT(timeWhen([] { return helidestoryscript::isterrainhit; }, 2), 0);
    // The holder is a separate object here, so its height can still be read after the helicopter
    // has been removed.
    const float stoppedAt = falling().position().y;
    run(0.5);
    EXPECT_FLOAT_EQ(falling().position().y, stoppedAt); // crashed: no more falling
    // isterrainhit holds back the fall and onetime the explosion. Clearing just the first lets the
    // fall resume without a second blast.
    helidestoryscript::isterrainhit = false;            // the mission controller has played the crash sound
    run(1);
    EXPECT_NEAR(falling().position().y, stoppedAt - 10, 1e-2); // falls and trails again ...
    EXPECT_GT(countNamed("Trail(Clone)"), 0);
    EXPECT_FALSE(helidestoryscript::isterrainhit); // ... but never explodes a second time
    EXPECT_EQ(countNamed("Wreck(Clone)"), 1);      // only the first crash's wreck, still burning
    EXPECT_EQ(countNamed("Blast(Clone)"), 1);
    // This makes 3.5 s since the crash, past the 2 s and 3 s lives of the blasts but well within
    // the wreck's 10 s.
    run(2);
    EXPECT_EQ(countNamed("Blast3(Clone)"), 0); // the first crash's effects run out, none follow
    EXPECT_EQ(countNamed("Blast(Clone)"), 0);
}

TEST_F(CrashTest, AHelicopterShotBelowTheHeightExplodesInItsFirstFallingFrame) {
    // The height is never crossed here, so the crash has to depend on being below it, not on
    // passing it.
    build(crashHeight - 20);
    frame();
    GameManager::enemyHelifire_2 = true;
    frame();
    EXPECT_TRUE(helidestoryscript::isterrainhit);
    EXPECT_EQ(countNamed("Blast(Clone)"), 1);
    EXPECT_EQ(countNamed("Wreck(Clone)"), 1);
}

TEST_F(CrashTest, TheFirstFrameClearsTheOnceFlagOfAnEarlierScene) {
    // Set after the fixture's World was made, so its reset does not cover this. Left standing, the
    // flag would suppress the explosion and the wreck.
    helidestoryscript::onetime = true;
    build(crashHeight - 1);
    GameManager::enemyHelifire_2 = true;
    frame();
    EXPECT_TRUE(helidestoryscript::isterrainhit);
    EXPECT_EQ(countNamed("Wreck(Clone)"), 1);
}

TEST_F(CrashTest, OnTheHelicopterRootTheCrashRemovesTheBehaviourWithIt) {
    build(crashHeight - 1, true);
    GameManager::enemyHelifire_2 = true;
    frame();
    // Longer than the 0.1 s the helicopter has left after the crash.
    run(0.2);
    // Looked up by name, because the fixture's pointers to the helicopter and the behaviour are
    // dangling by now.
    EXPECT_EQ(world.find("EnemyHeli"), nullptr);
    EXPECT_EQ(countNamed("Wreck(Clone)"), 1);
}

TEST_F(CrashTest, EmptyEffectFieldsSpawnNothingAndTheFallGoesOn) {
    // None of the behaviour's fields is set, the helicopter to remove included, so the object is
    // still there to be read at the end. The 1 unit to fall takes 0.1 s of the 0.5 s run.
    host::GameObject& heli = makeAt("Bare", {0, crashHeight + 1, 0});
    heli.AddComponent<helidestoryscript>();
    GameManager::enemyHelifire_2 = true;
    run(0.5);
    EXPECT_TRUE(helidestoryscript::isterrainhit);
    EXPECT_LE(heli.transform().position().y, crashHeight);
}

} // namespace
