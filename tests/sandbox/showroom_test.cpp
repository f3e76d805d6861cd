// The showroom: every model of the campaign loads from content without a fault, the soldiers'
// clips pose them and send their events, the gunship's gun keeps to its fire interval, and
// the scene drawn offscreen from the tour's viewpoints shows what it should.
#include <cmath>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "host/anim/animation.h"
#include "host/app/host_modules.h"
#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/core/world.h"
#include "host/physics/collider.h"
#include "host/render/mesh_renderer.h"
#include "host/render/offscreen_render.h"
#include "host/render/png_io.h"
#include "host/render/texture.h"
#include "host/scene/content_file.h"
#include "host/scene/project.h"
#include "host/scene/scene_loader.h"
#include "game/register_types.h"
#include "sandbox/register_types.h"
#include "sandbox/showroom_clips.h"
#include "sandbox/showroom_gunner.h"
#include "sandbox/showroom_tour.h"

namespace {

using namespace host;

// Loads the whole showroom scene into a fresh world for each test, then lets the tests step it at
// 60 frames a second and read back poses, counters and component state. Scene objects are reached
// by name and their parts by path from the object's root. The picture tests further down build on
// the same set-up and add offscreen rendering.
class Showroom : public testing::Test {
protected:
    void SetUp() override {
        registerHostTypes();
        sandbox::registerTypes(TypeRegistry::instance());
        game::registerTypes(TypeRegistry::instance());
        // Static values outlive a test within one process, so they are reset before the scene
        // loads; otherwise one test could start with what another left behind.
        TypeRegistry::instance().resetStatics();
        ASSERT_TRUE(Project::load(diag_));
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a
        // loaded scene. Errors that did not stop the load stay in diag_ for the first test to
        // judge.
        ASSERT_TRUE(loadSceneFile(world_, sceneFilePath("sandbox/showroom"), diag_));
    }

    GameObject& find(const std::string& name) {
        auto go = GameObject::Find(name);
        // The ASSERT macros work only in functions returning void, so a helper that returns a
        // reference reports a missing object by throwing.
        if (!go) throw std::runtime_error("no object named " + name);
        return *go;
    }
    Transform& part(const std::string& object, const std::string& path) {
        Transform* t = find(object).transform().Find(path);
        if (!t) throw std::runtime_error(object + " has no " + path);
        return *t;
    }
    // Rounds to whole frames: 0.1 s is 6 frames and 0.8 s is 48. lround keeps a product that lands
    // just under a whole number from losing a frame.
    void run(double seconds) { world_.frames(int(std::lround(seconds * 60)), 1.0 / 60); }

    World world_;
    ContentDiagnostics diag_;
};

TEST_F(Showroom, LoadsEveryModelWithoutAFault) {
    EXPECT_TRUE(diag_.ok());
    for (const char* name : {"All clips", "Rocket",         "Rider",      "Paratrooper", "Attack helicopter",
                             "Transport", "Player gunship", "Watchtower", "House",       "House large",
                             "Bunker",    "Army jeep",      "Truck",      "Helipad",     "Sandbags",
                             "Gun nest",  "Container rust", "Drum 1",     "Terrain",     "Sky"})
        EXPECT_TRUE(GameObject::Find(name)) << name;
    // The terrain shows the height field it collides with.
    auto filter = find("Terrain").GetComponent<MeshFilter>();
    ASSERT_TRUE(filter);
    ASSERT_TRUE(filter->sharedMesh());
    // 65 * 65 is 4225 vertices; a change of the terrain's resolution has to be followed here.
    EXPECT_EQ(filter->sharedMesh()->vertexCount(), 65 * 65);
    EXPECT_GT(filter->sharedMesh()->bounds().size().y, 30.0f) << "hills rise above the valley";
}

TEST_F(Showroom, SoldierCarriesTheNamedPartsAndClips) {
    GameObject& soldier = find("Moves");
    EXPECT_TRUE(soldier.GetComponent<CapsuleCollider>()) << "the hit volume sits on the root";
    for (const char* path : {"Hips/Spine/Neck/Helmet", "Hips/Spine/Neck/Head", "Hips/Spine/ShoulderL/ElbowL",
                             "Hips/HipR/KneeR/BootR", "Hips/Spine/Weapon/Muzzle"})
        EXPECT_TRUE(soldier.transform().Find(path)) << path;
    auto anim = soldier.GetComponent<Animation>();
    ASSERT_TRUE(anim);
    for (const char* clip :
         {"Reload_standing", "Combat_mode", "Daying_on_back", "MRG_Fire_squat", "Daying_squat",
          "Daying_on_belt", "MRG_Daying_squat", "Climbing_ladder_up", "soldier/run", "soldier/walk",
          "soldier/idle", "soldier/fire_standing", "soldier/fire_kneeling", "soldier/rocket_fire"})
        EXPECT_TRUE(anim->state(clip)) << clip;
    // "Rocket" here is the scene's name for a soldier with a launcher, not for the loose
    // projectile.
    EXPECT_TRUE(find("Rocket").transform().Find("Hips/Spine/Weapon/Rocket"))
        << "the launcher holds its rocket";
    EXPECT_TRUE(find("Paratrooper").transform().Find("Parachute"));
}

TEST_F(Showroom, DeathClipOnItsLayerLaysTheWalkingSoldierDown) {
    GameObject& soldier = find("Moves");
    // The cycler is switched off so that it does not change clips while the test plays its own.
    soldier.GetComponent<sandbox::ShowroomClipCycler>()->setEnabled(false);
    auto anim = soldier.GetComponent<Animation>();
    ASSERT_TRUE(anim);
    // Must come before the walk is played, or the start of the default clip could take its place.
    run(0.1); // the player has started its default clip
    anim->Play("soldier/walk");
    run(0.5);
    Transform& head = part("Moves", "Hips/Spine/Neck/Head");
    EXPECT_GT(head.position().y, 1.5f);
    // As the kill reaction does: the death clip on a higher layer over the walk.
    (*anim)["Daying_on_back"]->layer = 4;
    anim->Play("Daying_on_back");
    run(0.8); // the body is removed 0.8 s after the shot
    EXPECT_TRUE(anim->IsPlaying("soldier/walk")) << "the walk goes on underneath";
    EXPECT_LT(head.position().y, 0.5f) << "the head is near the ground";
    EXPECT_GT(head.position().y, -0.05f) << "and not below it";
    // This is 1.8 s after the shot. The clip must still count as playing and hold its last pose;
    // one that simply ended would let the walk lift the head again.
    run(1.0);
    EXPECT_TRUE(anim->IsPlaying("Daying_on_back")) << "a second shot sees the soldier dying";
    EXPECT_LT(head.position().y, 0.5f) << "the body stays down";
}

TEST_F(Showroom, ClipEventsReachTheSoldier) {
    // Ten seconds, or 600 frames, give the soldiers time to get through clips that carry events.
    // The checks ask just for more than zero, so they do not depend on exact timing.
    run(10);
    auto moves = find("Moves").GetComponent<sandbox::ShowroomEventSink>();
    auto firing = find("Firing").GetComponent<sandbox::ShowroomEventSink>();
    auto rider = find("Rider").GetComponent<sandbox::ShowroomEventSink>();
    ASSERT_TRUE(moves && firing && rider);
    EXPECT_GT(moves->footsteps, 0) << "the run clip calls ZombieRun";
    EXPECT_GT(firing->muzzleFlashes, 0) << "the fire clips call ShowMuzzleEffect";
    EXPECT_GT(firing->attackSounds, 0) << "the standing fire clip calls ZombieHitPlayer";
    EXPECT_GT(rider->attacks, 0) << "the rider's clips call Attack";
}

TEST_F(Showroom, GunFiresAtTheIntervalOfItsFireClip) {
    auto gun = part("Player gunship", "gun2/GunMachine").gameObject().GetComponent<Animation>();
    ASSERT_TRUE(gun);
    auto fire = gun->GetClip("Fire");
    ASSERT_TRUE(fire);
    auto gunner = find("Player gunship").GetComponent<sandbox::ShowroomGunner>();
    run(1.0); // within the first burst
    float expected = 1.0f / fire->length;
    // A clip of 0.1 s would give 10 expected shots, and 9 to 11 would pass. The margin allows for
    // the first shot's timing and for shots falling on whole frames.
    EXPECT_NEAR(float(gunner->shots()), expected, 1.5f);
    Transform& barrels = part("Player gunship", "gun2/GunMachine/Recoil/Barrels");
    Quaternion before = barrels.localRotation();
    run(0.1);
    // The dot product of two rotations is the cosine of half the angle between them, so 0.999
    // stands for a turn of about 5 degrees. The absolute value is needed because a quaternion and
    // its negative are the same rotation.
    EXPECT_LT(std::fabs(Quaternion::Dot(before, barrels.localRotation())), 0.999f) << "the barrels turn";
}

class ShowroomPictures : public Showroom {
protected:
    void SetUp() override {
        std::string why;
        // The skip returns from SetUp before the scene is loaded, and the test body does not run
        // either. A machine without a graphics context therefore reports a skip, not a failure.
        if (!offscreenRenderingAvailable(&why)) GTEST_SKIP() << "no OpenGL context here: " << why;
        Showroom::SetUp();
        dir_ = std::filesystem::path(testing::TempDir()) / "showroom";
        std::filesystem::create_directories(dir_);
    }
    std::shared_ptr<Texture> shoot(int viewpoint, int w = 960, int h = 540) {
        auto tour = find("Camera").GetComponent<sandbox::ShowroomTour>();
        tour->show(viewpoint);
        // One frame is stepped after the viewpoint changes so that the scene is up to date when it
        // is drawn.
        world_.frame(1.0 / 60);
        std::string file = (dir_ / ("view_" + std::to_string(viewpoint) + ".png")).string();
        EXPECT_TRUE(renderToPng(world_, file, w, h));
        // The picture is read back from disk, so the check covers the PNG written as well as the
        // rendering. The caller has to test the result before using it.
        return readPng(file);
    }
    // Takes fractions of the width and height, each at least 0 and below 1. Texture rows count
    // from the bottom, so the row is flipped: at 540 high, 0.03 from the top is row 539 - 16 =
    // 523.
    static Color at(const Texture& t, float x, float yFromTop) {
        return t.GetPixel(int(x * float(t.width())), t.height() - 1 - int(yFromTop * float(t.height())));
    }
    std::filesystem::path dir_;
};

TEST_F(ShowroomPictures, EveryViewpointShowsSkyGroundAndModels) {
    run(2.0);
    int viewpoints = find("Camera").GetComponent<sandbox::ShowroomTour>()->viewpoints();
    EXPECT_GE(viewpoints, 6);
    for (int v = 0; v < viewpoints; ++v) {
        auto png = shoot(v);
        ASSERT_TRUE(png) << v;
        // Something fills the frame: many distinct colours, not one flat clear colour.
        std::set<uint32_t> seen;
        const auto& p = png->pixels();
        // Four bytes make a pixel and every 13th is sampled, about 39,900 of the 518,400 in a 960
        // by 540 picture. As 13 does not divide 960, the sampled columns shift from row to row
        // instead of forming stripes.
        for (size_t i = 0; i < p.size(); i += 4 * 13)
            seen.insert(p[i] << 16 | p[i + 1] << 8 | p[i + 2]);
        // A flat picture would give a single colour. Alpha is left out of the key, so it cannot
        // add to the count.
        EXPECT_GT(seen.size(), 400u) << "viewpoint " << v;
    }
    // From the south: blue sky above, sandy ground below.
    auto overview = readPng((dir_ / "view_0.png").string());
    ASSERT_TRUE(overview);
    Color sky = at(*overview, 0.5f, 0.03f), ground = at(*overview, 0.5f, 0.97f);
    EXPECT_GT(sky.b, sky.r) << "blue at the top";
    // The margin of 0.08 makes a neutral grey fail, since its red and blue are equal.
    EXPECT_GT(ground.r, ground.b + 0.08f) << "sand at the bottom";
}

} // namespace
