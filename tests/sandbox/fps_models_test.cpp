// The first-person levels' templates, read straight from content: the enemy soldier with the
// clips his behaviour plays, the gate's opening clip, weapons drawn by the weapon camera alone,
// pickups the use ray can find, a pool the walker swims in and screens that face the player.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/anim/animation.h"
#include "host/audio/sound_assets.h"
#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/core/world.h"
#include "host/kits/fps/ammo_pickup.h"
#include "host/kits/fps/drink_pickup.h"
#include "host/kits/fps/food_pickup.h"
#include "host/kits/fps/health_pickup.h"
#include "host/physics/collider.h"
#include "host/render/mesh_renderer.h"
#include "host/scene/content_file.h"
#include "tests/sandbox/template_fixture.h"

namespace {

using namespace host;

// Spawns content templates through the fixture and inspects the live objects: their components,
// tags, layers, child paths and transforms. Only the gate test steps the fixture's world, because
// its clip has to run before there is anything to measure. Components whose members are read are
// asserted first, so a missing one ends that test instead of being dereferenced. The sound test is
// a plain TEST: it needs no world and gives each clip its own diagnostics.
constexpr int kViewModelLayer = 30;

class FpsModels : public sandboxtest::TemplateFixture {
protected:
    // The name is relative to models/fps/, so spawn("gate") asks for models/fps/gate.
    GameObject& spawn(const std::string& name) { return spawnTemplate("models/fps/" + name); }
    static float yaw(const Transform& t) { return t.localRotation().eulerAngles().y; }
};

TEST_F(FpsModels, SoldierHoldsTheClipsHisBehaviourPlaysByName) {
    GameObject& soldier = spawn("fps_soldier");
    EXPECT_EQ(soldier.tag, "Flesh") << "counted into the soldiers to kill";
    EXPECT_TRUE(soldier.GetComponent<CapsuleCollider>()) << "the hit volume on the root";
    auto anim = soldier.GetComponent<Animation>();
    ASSERT_TRUE(anim);
    struct Case {
        const char* name;
        WrapMode wrap;
    };
    // The living poses repeat for as long as they are played. Death must be ClampForever, which
    // holds the last pose; as a loop the body would get up and fall again.
    for (Case c : {Case{"idle", WrapMode::Loop}, Case{"walk", WrapMode::Loop}, Case{"run", WrapMode::Loop},
                   Case{"shoot", WrapMode::Loop}, Case{"death", WrapMode::ClampForever}}) {
        SCOPED_TRACE(c.name);
        auto clip = anim->GetClip(c.name);
        // A fatal failure leaves the whole test, so the first missing clip hides the ones after
        // it; the trace names the clip.
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->wrapMode, c.wrap);
        EXPECT_GT(clip->length, 0.1f);
        EXPECT_TRUE(clip->events().empty()) << "nothing on the soldier answers the rig's clip events";
        // Curve paths are looked up from the soldier's root. Renaming or moving a child in the
        // template without changing the clips breaks this check.
        for (const auto& curve : clip->curves())
            EXPECT_TRUE(soldier.transform().Find(curve.path)) << "animates " << curve.path;
    }
    EXPECT_TRUE(diag_.ok());
}

TEST_F(FpsModels, GateStaysShutUntilItsClipSwingsBothLeavesOpen) {
    GameObject& gate = spawn("gate");
    auto anim = gate.GetComponent<Animation>();
    ASSERT_TRUE(anim);
    ASSERT_TRUE(anim->clip) << "the gate opener plays the default clip";
    EXPECT_FALSE(anim->playAutomatically);
    Transform& left = child(gate, "LeafL");
    Transform& right = child(gate, "LeafR");
    // Ten frames make a third of a second, time enough for a clip that starts by itself to show.
    world_.frames(10, 1.0 / 30);
    EXPECT_NEAR(Quaternion::Angle(left.localRotation(), Quaternion::identity()), 0, 0.5f)
        << "shut at the start";
    anim->Play();
    // 120 frames are four seconds, so the angles below are those at the end of the swing.
    world_.frames(120, 1.0 / 30);
    // The leaves swing the same way (away from the approach) about their posts, mirror images.
    const float l = Mathf::DeltaAngle(0, yaw(left)), r = Mathf::DeltaAngle(0, yaw(right));
    // DeltaAngle gives the signed turn from zero, so a yaw of 260 counts as -100. The absolute
    // value accepts either direction here, and the next check asks for opposite signs: -100 on the
    // left needs about 100 on the right.
    EXPECT_NEAR(std::abs(l), 100, 2);
    EXPECT_NEAR(l, -r, 0.5f);
    // Points near the free ends, 2.4 from the posts, along +x on the left leaf and -x on the
    // right. The angle checks would also pass leaves swinging towards the approach; these would
    // not. A left yaw of -100 puts its point at z = 2.4 * sin(100°), about 2.36 beyond the post if
    // nothing is scaled.
    const Vector3 leftTip = left.TransformPoint({2.4f, 1, 0}), rightTip = right.TransformPoint({-2.4f, 1, 0});
    EXPECT_GT(leftTip.z, 1.5f) << "the left leaf opens to the far side";
    EXPECT_GT(rightTip.z, 1.5f) << "the right leaf opens to the far side";
    EXPECT_FALSE(left.gameObject().GetComponents<BoxCollider>().empty()) << "a shut leaf blocks the way";
}

TEST_F(FpsModels, WeaponsInViewAreDrawnOnTheViewModelLayerWithHandsAndAMuzzleAhead) {
    for (const char* name : {"view_rifle", "view_pistol", "view_sniper", "view_knife"}) {
        SCOPED_TRACE(name);
        GameObject& weapon = spawn(name);
        int renderers = 0;
        for (auto& r : weapon.GetComponentsInChildren<MeshRenderer>(true)) {
            ++renderers;
            EXPECT_EQ(r->gameObject().layer, kViewModelLayer) << r->gameObject().name;
        }
        // Keeps the loop above honest: with no renderers found, its layer check would pass without
        // testing anything.
        EXPECT_GT(renderers, 5);
        EXPECT_TRUE(weapon.transform().Find("RightArm/Hand"));
        // Wrapped in std::string to compare the text rather than the pointers. The knife is
        // excused from the left hand and the muzzle.
        if (std::string(name) != "view_knife") {
            EXPECT_TRUE(weapon.transform().Find("LeftArm/Hand"));
            EXPECT_GT(child(weapon, "Muzzle").localPosition().z, 0.1f)
                << "the barrel's end lies ahead of the grip";
        }
    }
}

TEST_F(FpsModels, PickupsCarryTheirKitComponentAVolumeAndASoundThatExists) {
    struct Case {
        const char* name;
        // The component type is a template argument and can't be stored in a table, so each row
        // holds a lambda without captures, which converts to this plain function pointer.
        bool (*has)(GameObject&);
    };
    const Case cases[] = {
        {"medkit", [](GameObject& g) { return bool(g.GetComponent<HealthPickup>()); }},
        {"ammo_box", [](GameObject& g) { return bool(g.GetComponent<AmmoPickup>()); }},
        {"food_tin", [](GameObject& g) { return bool(g.GetComponent<FoodPickup>()); }},
        {"water_bottle", [](GameObject& g) { return bool(g.GetComponent<DrinkPickup>()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& pickup = spawn(c.name);
        EXPECT_TRUE(c.has(pickup));
        EXPECT_EQ(pickup.tag, "Usable") << "the use ray picks up what is tagged usable";
        auto box = pickup.GetComponent<BoxCollider>();
        ASSERT_TRUE(box);
        // Pickups must have a solid box, unlike the pool, whose box must be a trigger.
        EXPECT_FALSE(box->isTrigger());
    }
    // Only the file's presence is tested here; FpsSounds loads the same sound and measures it.
    EXPECT_TRUE(std::filesystem::exists(contentRoot() / "sounds" / "pickup.json"));
    EXPECT_TRUE(diag_.ok());
}

TEST_F(FpsModels, PoolIsAWaterVolumeUnderItsSurface) {
    GameObject& pool = spawn("water");
    EXPECT_EQ(pool.tag, "Water");
    auto volume = pool.GetComponent<BoxCollider>();
    ASSERT_TRUE(volume);
    EXPECT_TRUE(volume->isTrigger()) << "the walker swims through it";
    EXPECT_LT(volume->center().y, 0) << "the water lies below the surface";
    // Centre plus half the height is the top of the box: a centre of -1.5 with a height of 3 gives
    // 0, the surface.
    EXPECT_NEAR(volume->center().y + volume->size().y / 2, 0, 0.01f) << "and reaches up to it";
}

TEST_F(FpsModels, ScreensFaceTheSideTheKeyboardAndTheViewerAreOn) {
    // A quad shows its face towards its local -z.
    GameObject& terminal = spawn("terminal");
    Transform& screen = child(terminal, "Screen");
    const Vector3 facing = screen.rotation() * Vector3(0, 0, -1);
    EXPECT_LT(child(terminal, "Keyboard").position().z, child(terminal, "Case").position().z);
    // Below -0.9 the screen may lean up to about 25 degrees from straight -z, the side on which
    // the keyboard was just found.
    EXPECT_LT(facing.z, -0.9f);
    GameObject& bank = spawn("monitors");
    for (const char* feed : {"Feed1", "Feed2", "Feed3", "Feed4"}) {
        Transform& f = child(bank, feed);
        EXPECT_LT((f.rotation() * Vector3(0, 0, -1)).z, -0.9f) << feed;
        // Character 4 of the feed's name is its digit, so "Feed3" is compared with "Monitor3".
        EXPECT_LT(f.position().z, child(bank, std::string("Monitor") + feed[4]).position().z)
            << feed << " on the front";
    }
}

TEST(FpsSounds, RenderAudiblyWithoutClippingAndLastAsLongAsTheyShould) {
    struct Case {
        const char* name;
        float minLength, maxLength; // seconds
    };
    const Case cases[] = {
        {"pistol_shot", 0.2f, 0.6f},    {"footstep_wood", 0.1f, 0.5f}, {"knife_swing", 0.15f, 0.5f},
        {"footstep_metal", 0.1f, 0.5f}, {"pain_little", 0.15f, 0.5f},  {"pain_big", 0.3f, 0.8f},
        {"death_groan", 0.6f, 1.5f},    {"pickup", 0.1f, 0.5f},        {"door", 1.0f, 3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh for each sound, so one sound's errors are not reported against the next.
        ContentDiagnostics diag;
        auto clip = loadSound(c.name, diag);
        ASSERT_TRUE(clip);
        // The message is built only when the check fails, so front() is not called on an empty
        // error list.
        EXPECT_TRUE(diag.ok()) << diag.errors().front().describe();
        EXPECT_GE(clip->length, c.minLength);
        EXPECT_LE(clip->length, c.maxLength);
        float peak = 0;
        // Walks the samples of every channel in one loop: the quotient is the position in time and
        // the remainder the channel. In stereo, i = 5 is sample 2 of channel 1.
        for (int i = 0; i < clip->samples * clip->channels; ++i)
            peak = std::max(peak, std::fabs(clip->sample(i / clip->channels, i % clip->channels)));
        EXPECT_GT(peak, 0.2f) << "audible";
        EXPECT_LE(peak, 1.0f);
    }
}

TEST_F(FpsModels, SecurityCameraLooksOutAndDownFromItsBracket) {
    GameObject& camera = spawn("security_camera");
    Transform& view = child(camera, "Head/View");
    const Vector3 along = view.rotation() * Vector3::forward();
    // Above 0.8 keeps the view within about 37 degrees of +z, and the next check asks for at least
    // about 11 degrees of downward tilt.
    EXPECT_GT(along.z, 0.8f) << "away from the wall it hangs on";
    EXPECT_LT(along.y, -0.2f) << "tilted down at the yard";
    EXPECT_GT(view.position().z, child(camera, "Plate").position().z + 0.3f) << "clear of the wall";
}

} // namespace
