// The first-person range played as a level, from its content: it counts its soldiers, is won
// when they are down and lost in the burning ground, and the pause key works the pause dialog;
// its HUD follows the player, a soldier's head is told from his body, and the touch layout's
// left stick walks the player while the right one turns the view.
#include <cmath>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "fps/fps_player.h"
#include "fps/hud/head_shot_slow_motion.h"
#include "fps/hud/num_ofsolider.h"
#include "game/register_types.h"
#include "host/app/host_modules.h"
#include "host/core/game_object.h"
#include "host/core/screen.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/core/world.h"
#include "host/gui/canvas.h"
#include "host/input/scripted_input.h"
#include "host/kits/fps/character_damage.h"
#include "host/kits/fps/smooth_mouse_look.h"
#include "host/kits/fps/weapon_behavior.h"
#include "host/math/mathf.h"
#include "host/render/camera.h"
#include "host/scene/content_file.h"
#include "host/scene/project.h"
#include "host/scene/scene_loader.h"
#include "sandbox/register_types.h"

namespace {

using namespace host;
using game::FPSPlayer;

// Loads the range into a fresh World for each test, drives it with scripted keys, mouse and
// touches or with direct damage, and steps frames of a fiftieth of a second between an action and
// its check. Results are read from the player's dialogs and hit points, the HUD's texts and the
// rifle's counters. The soldier count, pause flag and rounds are statics shared by all tests in
// the process, so SetUp has to reset them before the scene is loaded.
class FpsRange : public testing::Test {
protected:
    void SetUp() override {
        Screen::setSize(1280, 720);
        registerHostTypes();
        sandbox::registerTypes(TypeRegistry::instance());
        game::registerTypes(TypeRegistry::instance());
        // Statics such as SoldNums outlive the World of one test, and some tests end with it at 0.
        // The reset follows the registrations, so that the types are in the registry, and precedes
        // the load, so that it can't wipe what the scene's start-up counts.
        TypeRegistry::instance().resetStatics();
        ASSERT_TRUE(Project::load(diag_));
        ASSERT_TRUE(loadSceneFile(world_, sceneFilePath("sandbox/fpsrange"), diag_));
        // Turns every content error into a failure of its own, even when both loads returned true.
        // These failures are not fatal, so the whole list is reported.
        for (const auto& e : diag_.errors())
            ADD_FAILURE() << e.describe();
        // Gives the scene 25 frames to start up before the player is looked up and a test begins.
        run(0.5);
        player_ = GameObject::Find("Player")->GetComponent<FPSPlayer>().get();
        ASSERT_NE(player_, nullptr);
    }
    GameObject& find(const std::string& name) {
        auto go = GameObject::Find(name);
        // Throws because the ASSERT macros need a function returning void. GoogleTest reports the
        // exception as a failure of the running test.
        if (!go) throw std::runtime_error("no object named " + name);
        return *go;
    }
    // Adding 0.5 before the cut to int rounds to the nearest frame, so a product just under a
    // whole number loses none: run(0.3) is 15 frames and run(0.02) is one.
    void run(double seconds) { world_.frames(int(seconds * 50 + 0.5), 1.0 / 50); }
    // An unset reference counts as not shown.
    bool shown(const Ref<GameObject>& dialog) const { return dialog && dialog->activeSelf(); }
    std::string textOf(const std::string& name) { return find(name).GetComponent<Text>()->text; }
    SmoothMouseLook& look() { return *find("Camera rig").GetComponent<SmoothMouseLook>(); }
    // Turns the view onto a point, again as the camera settles on its new bearing.
    void aimAt(const Transform& target, Vector3 offset = {}) {
        // Turning the view may also move the camera, so each of the four passes measures the
        // direction again from where the camera stands after five more frames.
        for (int i = 0; i < 4; ++i) {
            const Vector3 d =
                (target.position() + offset - Camera::main()->transform().position()).normalized();
            // Yaw is 0 towards +z and 90 towards +x; pitch is positive upwards. The direction must
            // have length 1 for asin: (0.6, 0, 0.8) gives a yaw of about 36.9 and a pitch of 0.
            look().SetLook(std::atan2(d.x, d.z) * Mathf::Rad2Deg, std::asin(d.y) * Mathf::Rad2Deg);
            run(0.1);
        }
    }

    // Must stay declared before input_, which is constructed from it: members are built in this
    // order and destroyed in reverse.
    World world_;
    ContentDiagnostics diag_;
    ScriptedInput input_{world_};
    // Borrowed from the object in world_, not owned; set at the end of SetUp.
    FPSPlayer* player_ = nullptr;
};

TEST_F(FpsRange, BringingDownItsSoldiersCompletesTheLevel) {
    const char* soldiers[] = {"Sparring soldier", "Sentry east", "Sentry far"};
    EXPECT_EQ(FPSPlayer::SoldNums, 3) << "one count per soldier";
    for (const char* name : soldiers) {
        // Checked before each kill, so the dialog must still be hidden with only one soldier left
        // standing.
        EXPECT_FALSE(shown(player_->levelCompleteDialog));
        find(name).GetComponent<CharacterDamage>()->ApplyDamage(1000);
        run(0.3);
    }
    EXPECT_EQ(FPSPlayer::SoldNums, 0);
    run(2);
    EXPECT_TRUE(shown(player_->levelCompleteDialog));
    EXPECT_FALSE(shown(player_->controlDailog));
    EXPECT_FALSE(shown(player_->gameOverDialog));
    // The stop of time is checked apart from the dialog, after another 0.6 seconds of frames.
    run(0.6);
    EXPECT_EQ(Time::timeScale(), 0);
}

TEST_F(FpsRange, TheClearKeyBringsDownEverySoldierAndWinsTheLevel) {
    input_.tapKey(KeyCode::K);
    run(0.3);
    EXPECT_EQ(FPSPlayer::SoldNums, 0);
    for (const char* name : {"Sparring soldier", "Sentry east", "Sentry far"})
        EXPECT_TRUE(find(name).GetComponent<CharacterDamage>()->dead) << name;
    // The second press finds all three already dead, and the count must stay at 0 instead of
    // falling to -3.
    input_.tapKey(KeyCode::K);
    run(0.3);
    EXPECT_EQ(FPSPlayer::SoldNums, 0) << "the dead are not counted twice";
    run(2);
    EXPECT_TRUE(shown(player_->levelCompleteDialog));
}

TEST_F(FpsRange, StayingInTheBurningGroundEndsInTheGameOverDialog) {
    GameObject& fire = find("Burning ground");
    GameObject& body = find("Player");
    body.transform().setPosition(fire.transform().position() + Vector3(0, 0.05f, 0));
    run(1.5);
    EXPECT_LT(player_->hitPoints, 100);
    EXPECT_GT(player_->hitPoints, 0) << "a moment in the fire is not yet fatal";
    // With the 1.5 seconds before, this makes 7.5 seconds in the fire. The check below accepts
    // zero, a fraction or a negative value, since the last damage need not land exactly on 0.
    run(6);
    EXPECT_LT(player_->hitPoints, 1);
    EXPECT_TRUE(shown(player_->gameOverDialog));
    EXPECT_FALSE(shown(player_->levelCompleteDialog));
}

TEST_F(FpsRange, ThePauseKeyOpensAndClosesThePauseDialog) {
    input_.tapKey(KeyCode::Escape);
    run(1);
    EXPECT_TRUE(shown(player_->pauseDailog));
    EXPECT_TRUE(FPSPlayer::gamePaused);
    EXPECT_EQ(Time::timeScale(), 0);
    // This press arrives while the time scale is 0, so closing the dialog must not depend on
    // scaled time passing.
    input_.tapKey(KeyCode::Escape);
    run(0.5);
    EXPECT_FALSE(shown(player_->pauseDailog));
    EXPECT_TRUE(shown(player_->controlDailog));
    EXPECT_FALSE(FPSPlayer::gamePaused);
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(FpsRange, TheHudFollowsHealthRoundsAndSoldiersLeft) {
    Slider& bar = *find("Health bar").GetComponent<Slider>();
    struct Case {
        const char* what;
        float damage;
        const char* soldierKilled;
        float fill;
        const char* figure;
        const char* rounds;
        int soldiersLeft;
    };
    const Case cases[] = {
        {"at the start", 0, nullptr, 1, "100", "30/120", 3},
        {"hurt by 40", 40, nullptr, 0.6f, "60", "30/120", 3},
        {"hurt by 25 more", 25, nullptr, 0.35f, "35", "30/120", 3},
        {"a sentry down", 0, "Sentry east", 0.35f, "35", "30/120", 2},
    };
    // The rows share one player and run in order, so damage adds up: 100 - 40 = 60 fills the bar
    // to 0.6, and 60 - 25 = 35 fills it to 0.35, which the last row keeps. A damage of 0 or a null
    // soldier skips that step.
    for (const Case& c : cases) {
        if (c.damage > 0) player_->ApplyDamage(c.damage);
        if (c.soldierKilled) find(c.soldierKilled).GetComponent<CharacterDamage>()->ApplyDamage(1000);
        run(0.1);
        EXPECT_NEAR(bar.value(), c.fill, 1e-4f) << c.what;
        EXPECT_EQ(textOf("Health figure"), c.figure) << c.what;
        EXPECT_EQ(textOf("Rounds"), c.rounds) << c.what;
        EXPECT_EQ(textOf("Enemies left"),
                  std::string(game::numOfsolider::caption) + std::to_string(c.soldiersLeft))
            << c.what;
    }
    EXPECT_EQ(find("Health figure").GetComponent<Text>()->color, Color(1, 0, 0, 1)) << "35 reads red";
}

TEST_F(FpsRange, AShotAtTheHeadIsAHeadShotAndOneAtTheBodyIsNot) {
    // Close enough in front of a sentry for the view's centre to rest where it is aimed.
    GameObject& sentry = find("Sentry east");
    sentry.GetComponent<CharacterDamage>()->hitPoints = 1000; // standing through every case
    // Seven units from the sentry on his -z side; the second of frames that follows lets the
    // player and camera settle before the first aim.
    find("Player").transform().setPosition(sentry.transform().position() + Vector3(0, 0.05f, -7));
    run(1);
    auto& shots = *find("Head shots").GetComponent<game::headShotSlowMotion>();
    Transform& body = *sentry.transform().Find("Body");
    struct Case {
        const char* part;
        Vector3 offset;
        const char* tagSeen;
        bool headShot;
    };
    const Case cases[] = {
        {"Hips/Spine/Neck/Head", {0, 0.03f, 0}, "head", true},
        {"Hips/Spine/Neck/Head", {0, 0.12f, 0}, "head", true}, // the helmet's crown
        {"Hips/Spine/Torso", {}, "Flesh", false},
        {"Hips/Pelvis", {}, "Flesh", false},
    };
    for (const Case& c : cases) {
        Transform* part = body.Find(c.part);
        ASSERT_NE(part, nullptr) << c.part;
        aimAt(*part, c.offset);
        // Makes sure the view's centre has hit something before the tag is read through the
        // reference.
        ASSERT_TRUE(shots.lastHit().gameObject) << c.part << ": the view's centre rests on nothing";
        EXPECT_EQ(shots.lastHit().gameObject->tag, c.tagSeen) << c.part;
        const float before = sentry.GetComponent<CharacterDamage>()->hitPoints;
        input_.mouseDown(0);
        // A single frame with the button down. The head round is looked for straight after it,
        // before the release is stepped.
        run(0.02);
        input_.mouseUp(0);
        EXPECT_EQ(bool(GameObject::Find("Head round(Clone)")), c.headShot) << c.part;
        run(0.3);
        EXPECT_LT(sentry.GetComponent<CharacterDamage>()->hitPoints, before)
            << c.part << ": the rifle's round told";
        // A round left over from a head row would make the torso row see a head shot. The frames
        // that follow let the removal take effect before the next aim.
        if (auto round = GameObject::Find("Head round(Clone)")) Destroy(round);
        run(0.5);
    }
}

TEST_F(FpsRange, TheLeftStickWalksThePlayerAndTheRightOneTurnsTheView) {
    struct Case {
        const char* what;
        Vector2 finger;
        Vector2 push; // fractions of the stick's reach
        int walkSign; // along the player's facing: 1 forward, -1 back, 0 stays
        bool turns;
    };
    const Case cases[] = {
        {"left stick up", {220, 200}, {0, 1}, 1, false},
        {"left stick down", {220, 200}, {0, -1}, -1, false},
        {"right stick right", {780, 200}, {1, 0}, 0, true},
    };
    // About 90 pixels, so "left stick up" drags the finger from (220, 200) to about (220, 290).
    const float reach = 0.07f * 1280; // the ring's scale half-width on screen, about
    for (const Case& c : cases) {
        GameObject& body = find("Player");
        // Taken afresh in each row, since the rows before have already moved the player.
        const Vector3 start = body.transform().position();
        const Vector3 facing = body.transform().forward();
        const float yaw = look().yaw;
        input_.touchBegin(0, c.finger);
        // Five frames with the finger at rest let the touch begin at the stick's centre before the
        // drag.
        run(0.1);
        input_.touchMove(0, c.finger + c.push * reach);
        run(1);
        input_.touchEnd(0, c.finger + c.push * reach);
        run(0.5);
        // The projection onto the starting facing gives a signed distance: forward is positive,
        // back is negative, and a sidestep adds nothing.
        const float walked = Vector3::Dot(body.transform().position() - start, facing);
        if (c.walkSign == 0)
            EXPECT_NEAR(walked, 0, 0.1f) << c.what;
        else
            EXPECT_GT(walked * float(c.walkSign), 1.0f) << c.what << " walked " << walked;
        // Works both ways: the right stick must turn the view by more than 5 degrees and the left
        // one must not. DeltaAngle keeps a step from 359 to 1 at 2 degrees.
        EXPECT_EQ(std::fabs(Mathf::DeltaAngle(yaw, look().yaw)) > 5, c.turns) << c.what;
    }
}

TEST_F(FpsRange, TheTouchFireAndReloadButtonsWorkTheRifle) {
    // Button centres in touch pixels (origin bottom-left) on the 1280 x 720 screen.
    const Vector2 fire{(0.855f + 0.06f) * 1280, (0.13f + 0.11f) * 720};
    // Lower-left corner plus half the size, as fractions of the screen: about (1178, 331) in
    // pixels. Moving the button in the layout means changing these numbers.
    const Vector2 reload{(0.87f + 0.05f) * 1280, (0.42f + 0.04f) * 720};
    // The checks below count from a full clip, so any other start ends the test here.
    ASSERT_EQ(WeaponBehavior::bultsleft, 30);
    input_.touchBegin(0, fire);
    run(0.5);
    const int whileHeld = WeaponBehavior::bultsleft;
    // At least three rounds must go in half a second, so a rifle that fires once per touch fails.
    EXPECT_LT(whileHeld, 28) << "holding fire keeps the rifle firing";
    input_.touchEnd(0, fire);
    // Lets the release be noticed before the count is taken as the one that must hold.
    run(0.1);
    const int released = WeaponBehavior::bultsleft;
    run(0.5);
    EXPECT_EQ(WeaponBehavior::bultsleft, released) << "lifting the finger stops the fire";
    input_.touchBegin(0, reload);
    run(0.1);
    input_.touchEnd(0, reload);
    run(3);
    EXPECT_EQ(WeaponBehavior::bultsleft, 30) << "the reload button refills the clip";
    // The reload takes from the reserve only what the clip lacked: with 24 rounds left at release,
    // 6 move over and 114 remain.
    EXPECT_EQ(WeaponBehavior::ammoleft, 120 - (30 - released));
}

} // namespace
