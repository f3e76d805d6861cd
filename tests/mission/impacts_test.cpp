// Bullet and rocket impacts: a real body flies into a tagged collider and the contact decides.
#include "host/physics/rigidbody.h"
#include "mission/bullet.h"
#include "mission_fixture.h"

namespace missiontest {
namespace {

// Drops bullets and rockets onto tagged box colliders and lets the physics contact call the impact
// code. The helpers place the projectile above y 0 and the struck box with its top at y 0, then
// half a second of running time carries one into the other. What follows is read from the scene:
// which objects are hidden or destroyed, which "(Clone)" effects exist and which sounds were
// captured. The tag must be set before time runs, because it decides the outcome.
class Impacts : public MissionFixture {
protected:
    // A bullet launched down onto whatever stands below it; its visible model is a child.
    game::bullet& launchBullet(Vector3 at = {0, 1.5f, 0}) {
        // From 1.5 up, with a radius of 0.2 and a speed of 10, the ball has 1.3 to fall and lands
        // after about 0.13 s.
        GameObject& go = GameObject::Create("Bullet");
        go.transform().setPosition(at);
        go.AddComponent<SphereCollider>().setRadius(0.2f);
        go.AddComponent<Rigidbody>().setVelocity({0, -10, 0});
        go.AddComponent<AudioSource>();
        // A separate child, so a test can see the model hidden while the bullet object itself
        // stays.
        GameObject& model = GameObject::Create("BulletModel");
        model.transform().SetParent(&go.transform(), false);
        auto& b = go.AddComponent<game::bullet>();
        b.bullet_ = &model.transform();
        // The fields are filled before any frame runs, so the bullet has its templates, drums and
        // sound by the time it lands.
        b.prefebTankExplosion = &makeTemplate("TankExplosion");
        b.tankFireEffect = &makeTemplate("TankFire");
        b.wallExplosionEffect = &makeTemplate("WallExplosion");
        b.wallFireEffect = &makeTemplate("WallFire");
        b.drums1 = &GameObject::Create("DrumsA");
        b.drums2 = &GameObject::Create("DrumsB");
        b.drums3 = &GameObject::Create("DrumsC");
        b.explosionSound = sound("blast", 0.4f);
        model_ = &model;
        return b;
    }
    GameObject& ground(const std::string& tag) {
        GameObject& go = GameObject::Create("Struck");
        go.tag = tag;
        go.AddComponent<BoxCollider>().setSize({10, 1, 10});
        // Half the box's height of 1 below zero, which puts its top face at y 0.
        go.transform().setPosition({0, -0.5f, 0});
        return go;
    }
    // Well past the 0.13 s that the fall takes, and short enough that no effect has ended yet.
    void fly() { runFor(0.5); }
    GameObject* model_ = nullptr;
};

struct ImpactCase {
    const char* tag;
    bool bulletHidden;
    // Words rather than a flag, because hidden and destroyed are different outcomes: Container is
    // hidden, PatrolEnemy is gone.
    const char* struckAfter; // "active", "inactive" or "destroyed"
    std::vector<std::string> effects;
    bool sound;
};

inline void PrintTo(const ImpactCase& c, std::ostream* os) { *os << c.tag; }

class ImpactTable : public Impacts, public ::testing::WithParamInterface<ImpactCase> {};

TEST_P(ImpactTable, ActsByTheStruckTag) {
    const ImpactCase& c = GetParam();
    PlayerPrefs::SetString("SoundOn", "True");
    launchBullet();
    GameObject& struck = ground(c.tag);
    Ref<GameObject> struckRef = &struck;
    fly();
    EXPECT_EQ(!model_->activeSelf(), c.bulletHidden) << c.tag;
    // Life is tested first, as the plain reference may not be read once the object is destroyed.
    const std::string after = !alive(struckRef) ? "destroyed" : struck.activeSelf() ? "active" : "inactive";
    EXPECT_EQ(after, c.struckAfter) << c.tag;
    // The full set of effects is gone through, so one that should not appear fails as surely as
    // one that is missing.
    for (const char* name : {"TankExplosion", "TankFire", "WallExplosion", "WallFire"}) {
        const bool expected = std::find(c.effects.begin(), c.effects.end(), name) != c.effects.end();
        EXPECT_EQ(countNamed(std::string(name) + "(Clone)"), expected ? 1 : 0) << c.tag << ": " << name;
    }
    EXPECT_EQ(soundsOf("blast"), c.sound ? 2 : 0) << c.tag << ": one-shot object and the bullet's own source";
}

// Untagged hides the bullet without effect or sound, while Water does not even hide it.
INSTANTIATE_TEST_SUITE_P(
    Tags, ImpactTable,
    ::testing::Values(ImpactCase{"Container", true, "inactive", {"WallExplosion"}, true},
                      ImpactCase{"TankBody", true, "active", {"TankExplosion", "TankFire"}, true},
                      ImpactCase{"Building", true, "active", {"TankExplosion", "TankFire"}, true},
                      ImpactCase{"PatrolEnemy", true, "destroyed", {"TankExplosion"}, true},
                      ImpactCase{"SniperEnemy", true, "destroyed", {"TankExplosion"}, true},
                      ImpactCase{"Concrete", true, "active", {"TankExplosion"}, true},
                      ImpactCase{"Plane", true, "active", {"TankExplosion"}, true},
                      ImpactCase{"Untagged", true, "active", {}, false},
                      ImpactCase{"Water", false, "active", {}, false}));

TEST_F(Impacts, DrumTagHidesItsDrumObjectNotTheStruckCollider) {
    PlayerPrefs::SetString("SoundOn", "True");
    game::bullet& b = launchBullet();
    // The 2 in the tag picks drums2; the collider only triggers it and stays as it is.
    GameObject& struck = ground("Drum2");
    fly();
    EXPECT_TRUE(struck.activeSelf());
    EXPECT_FALSE(b.drums2->activeSelf());
    EXPECT_TRUE(b.drums1->activeSelf());
    EXPECT_EQ(countNamed("WallExplosion(Clone)"), 1);
    EXPECT_EQ(countNamed("WallFire(Clone)"), 1);
}

TEST_F(Impacts, BuildingFireSitsHalfAUnitToTheLeft) {
    launchBullet({2, 1.5f, 0});
    ground("Building");
    fly();
    ASSERT_TRUE(GameObject::Find("TankFire(Clone)"));
    const float x = GameObject::Find("TankFire(Clone)")->transform().position().x;
    // The explosion marks where the bullet was on impact, so the check does not depend on the x it
    // was launched at.
    const float bulletX = GameObject::Find("TankExplosion(Clone)")->transform().position().x;
    EXPECT_NEAR(x, bulletX - 0.5f, 1e-3f);
}

TEST_F(Impacts, EffectsOutliveTheImpactByThreeAndTenSeconds) {
    launchBullet();
    ground("TankBody");
    fly();
    // Counted from the impact at about 0.13 s, the fly and this wait end at 2.97 s, just before
    // the explosion goes. The next 0.5 s pass its 3 s, and the last 7.1 s pass the fire's 10 s.
    runFor(2.6);
    EXPECT_EQ(countNamed("TankExplosion(Clone)"), 1);
    runFor(0.5);
    EXPECT_EQ(countNamed("TankExplosion(Clone)"), 0);
    EXPECT_EQ(countNamed("TankFire(Clone)"), 1);
    runFor(7.1);
    EXPECT_EQ(countNamed("TankFire(Clone)"), 0);
}

TEST_F(Impacts, ImpactsAreSilentWithoutTheExactSwitchButEffectsStillShow) {
    PlayerPrefs::SetString("SoundOn", "true");
    launchBullet();
    ground("Concrete");
    fly();
    EXPECT_EQ(soundsOf("blast"), 0);
    EXPECT_EQ(countNamed("TankExplosion(Clone)"), 1);
}

TEST_F(Impacts, TemporarySoundObjectLastsAsLongAsItsClip) {
    // High above everything, so the bullet strikes nothing while the sound is watched.
    game::bullet& b = launchBullet({0, 50, 0});
    auto source = b.PlayAudioClip(b.explosionSound, {4, 5, 6}, 0.7f);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->gameObject().name, "One shot audio");
    EXPECT_FLOAT_EQ(source->minDistance, 50);
    EXPECT_FLOAT_EQ(source->volume, 0.7f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->transform().position().z, 6);
    // The clip lasts 0.4 s: at 0.3 s the object is still there, at 0.45 s it is gone and the
    // handle tests false.
    runFor(0.3);
    EXPECT_TRUE(source);
    runFor(0.15);
    EXPECT_FALSE(source);
}

class Rockets : public MissionFixture {
protected:
    GameObject& rocket(const std::string& name, Vector3 at) {
        GameObject& go = GameObject::Create(name);
        go.transform().setPosition(at);
        go.AddComponent<SphereCollider>().setRadius(0.2f);
        go.AddComponent<Rigidbody>().setVelocity({0, -10, 0});
        go.AddComponent<game::RocketCollision>();
        return go;
    }
    // The tag decides the outcome; with the centre at y -0.5 the top face is at 0, as for the
    // bullets.
    void wall(const std::string& tag, Vector3 at) {
        GameObject& go = GameObject::Create("Wall");
        go.tag = tag;
        go.AddComponent<BoxCollider>().setSize({2, 1, 2});
        go.transform().setPosition(at);
    }
};

TEST_F(Rockets, ReachingThePlayerHidesTheFirstRocketCopy) {
    // Created first under the shared name, so it is the copy that gets hidden although it is still
    // some 95 units up. Swapping these two lines would change the result.
    GameObject& older = rocket("Rocket(Clone)", {20, 100, 0}); // still high up
    GameObject& striking = rocket("Rocket(Clone)", {0, 1.5f, 0});
    wall("Player", {0, -0.5f, 0});
    runFor(0.5);
    EXPECT_FALSE(older.activeSelf()) << "the first live copy goes, whichever struck";
    EXPECT_TRUE(striking.activeSelf());
}

TEST_F(Rockets, OtherTagsLeaveTheRocketFlying) {
    GameObject& r = rocket("Rocket(Clone)", {0, 1.5f, 0});
    wall("Terrain", {0, -0.5f, 0});
    // Long enough for the rocket to reach the wall, so it is the tag and not a missed contact that
    // keeps it active.
    runFor(0.5);
    EXPECT_TRUE(r.activeSelf());
}

TEST_F(Rockets, WoodenTowerStopsTheRocket) {
    GameObject& r = rocket("Rocket(Clone)", {0, 1.5f, 0});
    // Same drop as with Terrain, only the tag differs. With a single rocket in the scene, the one
    // that struck is also the one hidden.
    wall("WoodenTower", {0, -0.5f, 0});
    runFor(0.5);
    EXPECT_FALSE(r.activeSelf());
}

} // namespace
} // namespace missiontest
