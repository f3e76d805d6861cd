// The two rifle soldier variants against the rifle ground soldier: what differs for the player.
#include <functional>
#include <string>

#include "enemies/ground/rifle_enmey.h"
#include "enemies/ground/rifle_ground_enemy.h"
#include "enemies/ground/rifle_ground_enemy_menu.h"
#include "tests/enemies/ground/ground_fixture.h"

namespace {

using game::GameManager;
using groundtest::GroundTest;

// Compares three kinds of rifle soldier by giving them the same rig and watching the shared player
// health, the firing state and the rigid body's constraints. RifleVariantsTest::make builds a
// soldier by its kind name and wraps it in a Soldier, whose callbacks hide the unrelated component
// types. The variants table then feeds one test that checks range, cadence, harm and freezing for
// each kind. The remaining tests build their scenes for details the table cannot hold, such as
// clip layers, the death pose and a player field left unset.
struct Soldier {
    host::Behaviour* behaviour = nullptr;
    // Both callbacks hold a reference to the component, so they may be called only while the
    // soldier's object exists.
    std::function<bool()> firing;
    std::function<float()> defaultRange;
};

// One row per kind of soldier. The shot count includes the immediate first shot: a 0.5 s cadence
// gives 7 shots from 0 to 3.0 s, a 1.5 s cadence gives 3.
struct VariantCase {
    const char* name;
    float defaultRange;
    int shotsIn3s;     // harming shots in the first 3.1 s in range
    float harmPerShot; // 0: never harms
    bool freezesInRange;
    bool freezesWhileHalted;
};

class RifleVariantsTest : public GroundTest {
protected:
    // A kind other than the first two names falls through to the menu soldier, so a misspelt name
    // builds that one without an error. The player argument is used only there, because that
    // soldier takes its target from a field.
    Soldier make(const std::string& kind, host::GameObject& player) {
        host::GameObject& root = makeSoldierRoot(kind, {0, 0, 0});
        // Gravity is off so that a body without constraints stays at the origin and the distance
        // to the player does not change by falling.
        root.AddComponent<host::Rigidbody>().setUseGravity(false);
        auto& clips =
            clipPlayer(modelOf(root).gameObject(), {"Idle", "Run", "Shoot", "Daying_on_back"}, 0.3f);
        Soldier s;
        if (kind == "Rifle_GroundEnemy") {
            auto& b = root.AddComponent<game::Rifle_GroundEnemy>();
            b.model = &modelOf(root);
            b.attackAnim = clips.GetClip("Shoot");
            // The braces fill Soldier in field order: behaviour, firing, defaultRange. The range
            // is read from the component as constructed, since make never assigns attackDist.
            s = {&b, [&b] { return b.firing(); }, [&b] { return b.attackDist; }};
        } else if (kind == "RifleEnmey") {
            auto& b = root.AddComponent<game::RifleEnmey>();
            b.model = &modelOf(root);
            b.idleAnim = clips.GetClip("Idle");
            b.attackAnim = clips.GetClip("Shoot");
            s = {&b, [&b] { return b.firing(); }, [&b] { return b.attackDist; }};
        } else {
            auto& b = root.AddComponent<game::Rifle_GroundEnemy_menu>();
            b.model = &modelOf(root);
            b.player = &player.transform();
            b.moveAnim = clips.GetClip("Run");
            b.attackAnim = clips.GetClip("Shoot");
            s = {&b, [&b] { return b.firing(); }, [&b] { return b.attackDist; }};
        }
        return s;
    }
    // Dereferences the lookup directly, so it works only for soldiers that carry a Rigidbody, as
    // those from make do.
    static unsigned constraintsOf(const Soldier& s) {
        return s.behaviour->gameObject().GetComponent<host::Rigidbody>()->constraints();
    }
};

const VariantCase variants[] = {
    {"Rifle_GroundEnemy", 100, 7, 1.0f, false, false},
    {"RifleEnmey", 5, 3, 5.0f, true, false},
    {"Rifle_GroundEnemy_menu", 50, 0, 0.0f, true, true},
};

TEST_F(RifleVariantsTest, RangeCadenceHarmAndFreezingDifferAsTabled) {
    for (const auto& v : variants) {
        SCOPED_TRACE(v.name);
        {
            // A separate world for each half keeps the soldier that has been firing out of the
            // out-of-range check.
            host::World fresh;
            auto& player = makePlayer({0, 0, v.defaultRange});
            Soldier s = make(v.name, player);
            EXPECT_FLOAT_EQ(s.defaultRange(), v.defaultRange);
            float lastHealth = GameManager::MAX_HEALTH;
            int harmingShots = 0;
            // 186 frames reach about five frames past the shot due 3.0 s after the first one, so
            // that shot is counted and the next is not.
            for (int i = 0; i < 186; ++i) { // 3.1 s
                fresh.frame(groundtest::frame60);
                if (GameManager::MAX_HEALTH < lastHealth) {
                    ++harmingShots;
                    // Runs only on a frame with a loss, so the menu soldier's 0 is never compared;
                    // its zero shot count is what proves that it does no harm.
                    EXPECT_FLOAT_EQ(lastHealth - GameManager::MAX_HEALTH, v.harmPerShot);
                }
                lastHealth = GameManager::MAX_HEALTH;
            }
            EXPECT_TRUE(s.firing()) << "in range at exactly the default range";
            EXPECT_EQ(harmingShots, v.shotsIn3s);
            // Compares two truth values, so for a kind that does not freeze, constraints other
            // than FreezeAll also pass.
            EXPECT_EQ(constraintsOf(s) == host::FreezeAll, v.freezesInRange);
        }
        {
            host::World fresh;
            // One hundredth beyond the range, for example 5.01 against 5; together with the exact
            // distance above this pins the limit as inclusive.
            auto& player = makePlayer({0, 0, v.defaultRange + 0.01f});
            Soldier s = make(v.name, player);
            fresh.frames(30, groundtest::frame60);
            EXPECT_FALSE(s.firing()) << "just out of range";
            EXPECT_FLOAT_EQ(GameManager::MAX_HEALTH, 1000);
            EXPECT_EQ(constraintsOf(s), host::RigidbodyConstraintsNone);
            // The flag is still true when the block ends, yet the next kind is expected to fire at
            // once, so the loop depends on the next setup clearing it.
            GameManager::isPause = true;
            fresh.frame(groundtest::frame60);
            EXPECT_EQ(constraintsOf(s) == host::FreezeAll, v.freezesWhileHalted);
        }
    }
}

TEST_F(RifleVariantsTest, HarmlessMenuSoldierStillRunsItsFiringSeries) {
    // The menu soldier's shot does nothing, but its series runs on the rifle soldier's 0.5 s.
    auto& player = makePlayer({0, 0, 10});
    Soldier s = make("Rifle_GroundEnemy_menu", player);
    world.frame(groundtest::frame60);
    // Asks for the scheduled call by its method name, so renaming Anim in the soldier breaks this
    // check. It is asked again after 3 s to show that the call repeats and was not a single one.
    EXPECT_TRUE(s.behaviour->IsInvoking("Anim"));
    run(3);
    EXPECT_TRUE(s.behaviour->IsInvoking("Anim"));
    EXPECT_FLOAT_EQ(GameManager::MAX_HEALTH, 1000) << "the menu rifleman never harms";
    EXPECT_EQ(liveNamed("Flash(Clone)"), 0);
}

TEST_F(RifleVariantsTest, SentryIdlesOutOfRangeAndShootsEveryOneAndAHalfSeconds) {
    // 5.01 is just outside the default range of 5, so the first frame shows the idle state; moving
    // to exactly 5 later starts the fire.
    auto& player = makePlayer({0, 0, 5.01f});
    host::GameObject& root = makeSoldierRoot("Sentry", {0, 0, 0});
    auto& clips = clipPlayer(modelOf(root).gameObject(), {"Idle", "Shoot"}, 0.3f);
    auto& sentry = root.AddComponent<game::RifleEnmey>();
    sentry.model = &modelOf(root);
    sentry.idleAnim = clips.GetClip("Idle");
    sentry.attackAnim = clips.GetClip("Shoot");
    world.frame(groundtest::frame60);
    EXPECT_TRUE(clips.IsPlaying("Idle"));
    // The firing clip waits on layer -1 while the sentry idles and is raised to layer 1 by the
    // shot.
    EXPECT_EQ(clips["Shoot"]->layer, -1);
    EXPECT_EQ(clips["Shoot"]->wrapMode, host::WrapMode::Once);
    player.transform().setPosition({0, 0, 5});
    world.frame(groundtest::frame60);
    EXPECT_FLOAT_EQ(GameManager::MAX_HEALTH, 995) << "the first shot at once";
    EXPECT_FALSE(clips.IsPlaying("Idle"));
    EXPECT_TRUE(clips.IsPlaying("Shoot"));
    EXPECT_EQ(clips["Shoot"]->layer, 1);
    // 1.4 s stays short of the 1.5 s interval and the next 0.15 s carries it to 1.55 s, so the
    // second loss of 5 must fall between the two checks.
    run(1.4);
    EXPECT_FLOAT_EQ(GameManager::MAX_HEALTH, 995);
    run(0.15);
    EXPECT_FLOAT_EQ(GameManager::MAX_HEALTH, 990);
}

TEST_F(RifleVariantsTest, MenuRiflemanStopsItsRunClipWhileTheDeathClipHoldsItsPose) {
    // 80 lies beyond the default range of 50, so no firing clip interferes with the run and death
    // clips.
    auto& player = makePlayer({0, 0, 80});
    host::GameObject& root = makeSoldierRoot("MenuSoldier", {0, 0, 0});
    auto& clips = clipPlayer(modelOf(root).gameObject(), {"Run", "Shoot", "Daying_on_back"}, 0.3f);
    auto& soldier = root.AddComponent<game::Rifle_GroundEnemy_menu>();
    soldier.model = &modelOf(root);
    soldier.player = &player.transform();
    soldier.moveAnim = clips.GetClip("Run");
    soldier.attackAnim = clips.GetClip("Shoot");
    world.frame(groundtest::frame60);
    EXPECT_EQ(clips["Daying_on_back"]->wrapMode, host::WrapMode::ClampForever);
    EXPECT_EQ(clips["Run"]->wrapMode, host::WrapMode::Loop);
    clips.Play("Run");
    run(0.2);
    EXPECT_TRUE(clips.IsPlaying("Run")) << "nothing stops the run clip of a living soldier";
    clips["Daying_on_back"]->layer = 5; // as the kill reaction plays it, over the run clip
    clips.Play("Daying_on_back");
    world.frame(groundtest::frame60);
    EXPECT_FALSE(clips.IsPlaying("Run"));
    // The clip lasts 0.3 s, so it is still playing after a second only because ClampForever holds
    // its last frame.
    run(1);
    EXPECT_TRUE(clips.IsPlaying("Daying_on_back")) << "the death pose holds";
}

TEST_F(RifleVariantsTest, MenuRiflemanWithoutItsPlayerFieldNeverStarts) {
    // A player one unit away would be well inside the range of 50; only the unset player field
    // keeps this soldier from firing.
    makePlayer({0, 0, 1});
    host::GameObject& root = makeSoldierRoot("MenuSoldier", {0, 0, 0});
    auto& soldier = root.AddComponent<game::Rifle_GroundEnemy_menu>();
    soldier.model = &modelOf(root);
    run(1);
    EXPECT_FALSE(soldier.firing()) << "its player is set by the scene, never looked up";
}

} // namespace
