// The campaign's model templates, read straight from content: the parts the battlefield code
// looks up by name are where it expects them, every clip animates parts the rigs have, and
// the rotors and barrels turn about the axes the rotor behaviours turn them about.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/anim/animation.h"
#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/core/world.h"
#include "host/physics/collider.h"
#include "host/physics/rigidbody.h"
#include "host/render/mesh_renderer.h"
#include "tests/sandbox/template_fixture.h"

namespace {

using namespace host;

// Each test copies templates into the fixture's own world and then inspects the parts, clips and
// components as they stand. No frames are run here, so what is checked is the state straight after
// the copy: rest poses, initial flags and clip settings. A missing template or part throws from
// the fixture helpers, which ends that test as a failure.
class ModelKit : public sandboxtest::TemplateFixture {
protected:
    GameObject& spawn(const std::string& name) { return spawnTemplate("models/" + name); }
    // The angle in degrees, from 0 to 180. Rounding can push the dot product of two unit vectors
    // slightly past 1, where acos gives NaN, hence the clamp. The result has no sign, but opposite
    // directions give 180, so an axis pointing the wrong way does not pass.
    static float angleBetween(Vector3 a, Vector3 b) {
        return std::acos(std::clamp(Vector3::Dot(a.normalized(), b.normalized()), -1.0f, 1.0f)) * 57.29578f;
    }
};

TEST_F(ModelKit, EveryClipOfEverySoldierAnimatesPartsItHas) {
    for (const char* name : {"soldier_rifle", "soldier_rocket", "soldier_seated", "paratrooper"}) {
        SCOPED_TRACE(name);
        GameObject& soldier = spawn(name);
        auto anim = soldier.GetComponent<Animation>();
        ASSERT_TRUE(anim);
        ASSERT_TRUE(soldier.GetComponent<CapsuleCollider>()) << "hit volume on the root";
        EXPECT_GE(anim->GetClipCount(), 19);
        for (int i = 0; i < anim->GetClipCount(); ++i) {
            // The assertion below comes before the curves are read because both the state and its
            // clip are dereferenced there. Curve paths are looked up from the soldier's root, so a
            // renamed or moved bone shows up as a path that finds nothing.
            auto* state = anim->stateAt(i);
            ASSERT_TRUE(state && state->clip);
            for (const auto& curve : state->clip->curves())
                EXPECT_TRUE(soldier.transform().Find(curve.path))
                    << state->name << " animates " << curve.path;
        }
    }
    // The diagnostics gather over the project load and all four templates, so one check after the
    // loop covers them together.
    EXPECT_TRUE(diag_.ok());
}

TEST_F(ModelKit, ClipsTheBattlefieldPlaysByNameHaveThoseNames) {
    GameObject& soldier = spawn("soldier_rifle");
    auto anim = soldier.GetComponent<Animation>();
    struct Case {
        const char* name;
        WrapMode wrap;
        float maxLength; // what the kill reactions leave before removing the body, where it matters
    };
    // A limit of 10 is just a loose bound for clips whose length is not critical. The deaths have
    // tight ones: the squatting pair may last 1.5 * 0.7 = 1.05 s, while a Daying_on_back of 0.85 s
    // would fail its limit of 0.8.
    for (const Case& c : std::vector<Case>{{"Reload_standing", WrapMode::Once, 10},
                                           {"Combat_mode", WrapMode::Loop, 10},
                                           {"Climbing_ladder_up", WrapMode::Loop, 10},
                                           {"MRG_Fire_squat", WrapMode::Once, 10},
                                           {"Daying_on_back", WrapMode::ClampForever, 0.8f},
                                           {"Daying_on_belt", WrapMode::ClampForever, 1.0f},
                                           {"Daying_squat", WrapMode::ClampForever, 1.5f * 0.7f},
                                           {"MRG_Daying_squat", WrapMode::ClampForever, 1.5f * 0.7f}}) {
        auto clip = anim->GetClip(c.name);
        ASSERT_TRUE(clip) << c.name;
        EXPECT_EQ(clip->name, c.name);
        EXPECT_EQ(clip->wrapMode, c.wrap) << c.name;
        EXPECT_LE(clip->length, c.maxLength) << c.name;
    }
}

TEST_F(ModelKit, RocketSoldierCarriesARocketAtItsLaunchPoint) {
    GameObject& soldier = spawn("soldier_rocket");
    // The object's name differs from its template file's name, and the copy carries the (Clone)
    // suffix; code that compares names has to expect both.
    EXPECT_EQ(soldier.name, "Launcher_enemy(Clone)");
    Transform& rocket = child(soldier, "Hips/Spine/Weapon/Rocket");
    Transform& launch = child(soldier, "Hips/Spine/Weapon/RocketPosition");
    // World positions are compared, so the offsets of the whole chain of parents count, not just
    // those under Weapon.
    EXPECT_LT(Vector3::Distance(rocket.position(), launch.position()), 0.3f);
    // The rocket that flies is a template of its own, separate from the one held on the weapon.
    GameObject& loose = spawn("rocket");
    EXPECT_TRUE(loose.GetComponent<Rigidbody>()) << "a launched rocket is pushed by force";
}

TEST_F(ModelKit, RotorsTurnAboutTheAxesOfTheRotorBehaviours) {
    for (const char* name : {"attack_heli", "transport_heli", "player_gunship"}) {
        SCOPED_TRACE(name);
        GameObject& heli = spawn(name);
        // The main rotor turns about its own z axis, which must point up.
        Transform& main = child(heli, "MainRotor");
        // Rotating the unit z vector by the part's world rotation gives its own z axis in world
        // space. A rotor mounted upside down would measure 180 degrees and fail.
        EXPECT_LT(angleBetween(main.rotation() * Vector3::forward(), Vector3::up()), 1.0f);
        // The gunship is left out because child() would throw if the part were not there. The
        // std::string makes this a comparison of text; two const char* would compare addresses.
        if (std::string(name) != "player_gunship") {
            // The tail rotor turns about its own x axis: across the tail boom.
            Transform& tail = child(heli, "TailRotor");
            EXPECT_LT(angleBetween(tail.rotation() * Vector3::right(), Vector3::right()), 1.0f);
        }
    }
    GameObject& gunship = spawn("player_gunship");
    // The barrels turn about their own y axis, which runs along the gun.
    Transform& barrels = child(gunship, "gun2/GunMachine/Recoil/Barrels");
    // The tolerance is wider than the 1 degree given to the rotors.
    EXPECT_LT(angleBetween(barrels.rotation() * Vector3::up(), Vector3::forward()), 5.0f);
}

TEST_F(ModelKit, GunshipGunsAreReadyForTheMission) {
    GameObject& gunship = spawn("player_gunship");
    Transform& gun = child(gunship, "gun2/GunMachine");
    auto anim = gun.gameObject().GetComponent<Animation>();
    ASSERT_TRUE(anim);
    auto fire = anim->GetClip("Fire");
    ASSERT_TRUE(fire);
    // With one shot per run of the clip, a length above 0.05 s keeps the gun below 20 shots a
    // second.
    EXPECT_GT(fire->length, 0.05f);
    EXPECT_EQ(fire->wrapMode, WrapMode::Once) << "IsPlaying(\"Fire\") ends after one interval";
    EXPECT_FALSE(anim->isPlaying()) << "the gun waits for the first shot";
    // The two guns name their parts differently, GunMachine under gun2 and GunLeft under gun1, so
    // the paths cannot be built from one pattern.
    for (const char* flash : {"gun2/GunMachine/Recoil/MuzzleFlash1", "gun1/GunLeft/Recoil/MuzzleFlash2"}) {
        auto renderer = child(gunship, flash).gameObject().GetComponent<MeshRenderer>();
        ASSERT_TRUE(renderer) << flash;
        EXPECT_FALSE(renderer->enabled()) << flash << " is off until a shot";
    }
    // Both guns sit low in the gunner's view, one each side, pointing ahead.
    Vector3 eye = child(gunship, "Eye").position();
    for (const char* g : {"gun1", "gun2"}) {
        // The offset is taken along the world axes, so negative y means below the eye and positive
        // z ahead of it as long as the copy stands unrotated.
        Vector3 at = child(gunship, g).position() - eye;
        EXPECT_LT(at.y, 0) << g;
        EXPECT_GT(at.z, 0) << g;
    }
    EXPECT_LT(child(gunship, "gun1").position().x, eye.x);
    EXPECT_GT(child(gunship, "gun2").position().x, eye.x);
}

TEST_F(ModelKit, WatchtowerMarkersLeadFromTheFootUpTheLadderToThePlatform) {
    GameObject& tower = spawn("watchtower");
    Vector3 foot = child(tower, "RunPoint").position(), top = child(tower, "StairPoint").position(),
            spot = child(tower, "WalkPoint").position();
    // The tower is placed at the origin, so a height of 0 is ground level.
    EXPECT_NEAR(foot.y, 0, 0.01f);
    EXPECT_GT(top.y, 5);
    EXPECT_NEAR(spot.y, top.y, 0.2f) << "the firing spot is on the platform";
    // With the tower soldier's arrival radius of 5 the spot counts as near the ladder top.
    EXPECT_LT(Vector3::Distance(top, spot), 5.0f);
    // Height is dropped to measure the horizontal drift alone. Drifting 1 along both x and z gives
    // 1.41 and passes; 1.1 along both gives 1.56 and fails.
    EXPECT_LT(Vector3(top.x - foot.x, 0, top.z - foot.z).magnitude(), 1.5f)
        << "the ladder climbs straight up";
}

TEST_F(ModelKit, TransportSeatsFourRiders) {
    GameObject& heli = spawn("transport_heli");
    std::vector<Vector3> seats;
    for (const char* s : {"Seat1", "Seat2", "Seat3", "Seat4"})
        seats.push_back(child(heli, s).position());
    // Starting j after i compares each pair once and no seat with itself: six pairs for four
    // seats. Two seats left at the same spot would measure 0.
    for (size_t i = 0; i < seats.size(); ++i)
        for (size_t j = i + 1; j < seats.size(); ++j)
            EXPECT_GT(Vector3::Distance(seats[i], seats[j]), 0.8f) << "seats " << i + 1 << " and " << j + 1;
}

} // namespace
