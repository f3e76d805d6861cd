// The head shot: a left-button press while the view centre rests on a head fires one bullet
// from the camera along its view; holding the button, another button, another tag or an empty
// view fires nothing.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fps/fps_player.h"
#include "fps/hud/head_shot_slow_motion.h"
#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/screen.h"
#include "host/core/transform.h"
#include "host/core/world.h"
#include "host/input/input_install.h"
#include "host/input/scripted_input.h"
#include "host/physics/collider.h"
#include "host/physics/physics_install.h"
#include "host/physics/rigidbody.h"
#include "host/render/camera.h"

namespace {

using game::headShotSlowMotion;
using host::GameObject;
using host::Vector3;

// Checks the shooter that watches the centre of the view and turns a left press on a head into a
// bullet. The fixture sets up a camera, a player, a bullet template and the shooter, and each test
// places a box in the line of sight or leaves the view empty. Mouse presses go in through
// ScriptedInput and take effect with the next world frame, so a test scripts the button, runs a
// frame and then counts the bullets. The captured log shows which tag the shooter saw and whether
// it warned.
constexpr double kStep = 0.02; // one physics step per frame

// The world is declared before the scripted input, which is built on it. The component types are
// registered in the constructor before any object receives a collider or body.
class HudHeadShot : public ::testing::Test {
protected:
    HudHeadShot() {
        host::registerPhysicsTypes();
        host::registerInputTypes();
        host::log::setCapture(true);
        host::log::clearCaptured();
        // Puts the centre of the view at pixel 400, 300, the point used below for the expected
        // ray.
        host::Screen::setSize(800, 600);
        GameObject& cam = GameObject::Create("Main Camera");
        cam.tag = "MainCamera";
        camera = &cam.AddComponent<host::Camera>();
        cam.transform().setPosition({0, 1.6f, 0});
        GameObject& player = GameObject::Create("Player");
        player.AddComponent<game::FPSPlayer>();
        GameObject& bullet = GameObject::Create("bult");
        auto& body = bullet.AddComponent<host::Rigidbody>();
        // Without gravity the push is the only force, so the speed across the view can be expected
        // to stay at zero.
        body.setUseGravity(false);
        world.makeTemplate(bullet);
        GameObject& gun = GameObject::Create("Head shot");
        // Turned away from the camera on purpose: the bullet takes its rotation from this object
        // but its path from the camera, and with equal angles a mix-up would not show.
        gun.transform().setRotation(host::Quaternion::Euler(0, 30, 0));
        shooter = &gun.AddComponent<headShotSlowMotion>();
        shooter->bult = &bullet;
        shooter->fpsP = &player;
    }
    // Log capture is a global switch and would otherwise stay on for later tests.
    ~HudHeadShot() override { host::log::setCapture(false); }

    // A box in the line of sight, 8 m ahead.
    GameObject& inView(const std::string& tag) {
        GameObject& box = GameObject::Create("Target");
        box.tag = tag;
        box.transform().setPosition({0, 1.6f, 8});
        box.AddComponent<host::BoxCollider>();
        return box;
    }
    // Counts bodies, not names: the target box has a collider but no body, and the template is not
    // found, so what remains are the fired copies.
    std::vector<host::Ref<host::Rigidbody>> bullets() const {
        return host::FindObjectsOfType<host::Rigidbody>();
    }
    // Compares the whole line, so a longer message that merely contains the tag is not counted.
    int logged(const std::string& text) const {
        int n = 0;
        for (const auto& line : host::log::captured())
            if (line.text == text) ++n;
        return n;
    }

    host::World world;
    host::ScriptedInput input{world};
    host::Camera* camera = nullptr;
    headShotSlowMotion* shooter = nullptr;
};

TEST_F(HudHeadShot, FindsThePlayerBehaviourOnItsFirstFrame) {
    world.frame(kStep);
    ASSERT_TRUE(shooter->player());
    EXPECT_EQ(&shooter->player()->gameObject(), GameObject::Find("Player").get());
}

TEST_F(HudHeadShot, APressOnAHeadFiresOneBulletFromTheCameraAlongItsView) {
    inView("head");
    // Gives the shooter its first frame, in which it finds the player, before the press arrives.
    world.frame(kStep);
    input.mouseDown(0);
    world.frame(kStep);
    auto shots = bullets();
    ASSERT_EQ(shots.size(), 1u);
    const host::Ray ray = camera->ScreenPointToRay({400, 300, 0});
    EXPECT_NEAR(host::Vector3::Distance(shots[0]->transform().position(), ray.origin), 0, 1e-3f)
        << "spawned where the centre ray starts";
    EXPECT_NEAR(host::Quaternion::Angle(shots[0]->transform().rotation(), host::Quaternion::Euler(0, 30, 0)),
                0, 0.01f)
        << "turned as the head-shot object is";
    // Besides more bullets this would show a repeated push: 10000 N for 0.02 s on 1 kg gives 200
    // m/s, and a second step of it would give 400.
    world.frames(3, kStep); // held down: no more bullets
    shots = bullets();
    ASSERT_EQ(shots.size(), 1u);
    // One push of 10000 N over one 0.02 s step on a 1 kg body, straight along the view.
    EXPECT_NEAR(shots[0]->velocity().z, 200, 1);
    EXPECT_NEAR(shots[0]->velocity().x, 0, 1e-3f);
    EXPECT_NEAR(shots[0]->velocity().y, 0, 1e-3f);
    // The button has to be up for a frame, or the next mouseDown would be part of the same hold.
    input.mouseUp(0);
    world.frame(kStep);
    input.mouseDown(0);
    world.frame(kStep);
    EXPECT_EQ(bullets().size(), 2u) << "a second press fires again";
}

TEST_F(HudHeadShot, NoBulletWithoutAHeadUnderTheCentreOrALeftPress) {
    struct Case {
        const char* what;
        const char* tag; // nullptr: nothing in view
        int button;
    };
    // Each case lacks one condition: the tag, the target or the button. The last shows that the
    // tag is compared with its case.
    const Case cases[] = {{"body", "Flesh", 0},
                          {"nothing in view", nullptr, 0},
                          {"right button on a head", "head", 1},
                          {"head tag in other case", "Head", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host::Ref<GameObject> target;
        if (c.tag) target = &inView(c.tag);
        world.frame(kStep);
        input.mouseDown(c.button);
        world.frame(kStep);
        // Releases the button so that the next case starts with a fresh press.
        input.mouseUp(c.button);
        world.frame(kStep);
        EXPECT_TRUE(bullets().empty());
        // Removed at once, since the next target stands in the same place and the empty view must
        // really be empty.
        if (target) host::DestroyImmediate(target.get());
    }
}

TEST_F(HudHeadShot, LogsTheTagUnderTheCentreWhenItChanges) {
    GameObject& body = inView("Flesh");
    world.frames(5, kStep);
    // Five frames on the same tag give one line, so it is the change that is logged and not the
    // sight of it in each frame.
    EXPECT_EQ(logged("Flesh"), 1);
    body.tag = "head";
    world.frames(5, kStep);
    EXPECT_EQ(logged("head"), 1);
    EXPECT_EQ(logged("Flesh"), 1);
}

// A template without a body cannot be pushed. The copy must still appear under its clone name,
// with one warning about the missing body.
TEST_F(HudHeadShot, ABulletTemplateWithoutABodyIsSpawnedAndReported) {
    inView("head");
    GameObject& plain = GameObject::Create("plain bult");
    world.makeTemplate(plain);
    shooter->bult = &plain;
    world.frame(kStep);
    input.mouseDown(0);
    world.frame(kStep);
    int warnings = 0;
    for (const auto& line : host::log::captured())
        if (line.level == host::LogLevel::Warning && line.text.find("rigid body") != std::string::npos)
            ++warnings;
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(GameObject::Find("plain bult(Clone)"));
}

} // namespace
