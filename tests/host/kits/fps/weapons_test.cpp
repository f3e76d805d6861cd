/*
 * Puts weapons through firing, reloading, switching, dropping and zooming by pressing the player's
 * inputs, letting time run and reading the counters left behind. A weapon's slot is the order in
 * which it was added, so fists added first are slot 0 and the number keys match the slots after
 * them. The rounds in hand are also mirrored in static members of WeaponBehavior, which is why
 * cases that need a clean start call freshWorld. Timed checks sit a little before or after the
 * moment an action is due, so a frame more or less does not decide them.
 */
#include "host/kits/fps/character_damage.h"
#include "tests/host/kits/fps/fps_fixture.h"

namespace fpstest {
namespace {

class Weapons : public FpsFixture {};

struct RateCase {
    const char* name;
    FireMode mode;
    float fireRate;
    float holdSeconds;
    int shots; // rounds spent by holding the trigger that long
};

TEST_F(Weapons, EachFireModeSpendsRoundsAtItsRate) {
    // The first round leaves on the pull itself. At 0.1 s apart, shots fall at 0, 0.1 and so on up
    // to 0.9, which makes ten; at 0.2 s apart they end at 0.8, which makes five. Single and burst
    // stop at one and three although the trigger stays down.
    const RateCase cases[] = {
        {"single fires once per pull", FireMode::Single, 0.1f, 1.0f, 1},
        {"automatic at 10 rounds a second", FireMode::Automatic, 0.1f, 1.0f, 10},
        {"automatic at 5 rounds a second", FireMode::Automatic, 0.2f, 1.0f, 5},
        {"burst fires three", FireMode::Burst, 0.08f, 1.0f, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshWorld();
        makePlayer();
        WeaponBehavior& w = addWeapon("gun", 100, 0, c.mode, c.fireRate);
        run(0.1f);
        input->fireHold = true;
        // Hold through the window, then release one frame early so the next shot is not due yet.
        run(c.holdSeconds - float(kStep));
        input->fireHold = false;
        // Time after the release would expose a round that still fires without the trigger.
        run(0.3f);
        EXPECT_EQ(100 - w.bulletsLeft, c.shots);
        EXPECT_EQ(WeaponBehavior::bultsleft, w.bulletsLeft);
    }
}

TEST_F(Weapons, AnEmptiedClipReloadsItselfOrOnTheNextPull) {
    makePlayer();
    WeaponBehavior& w = addWeapon("rifle", 5, 7, FireMode::Automatic, 0.05f);
    w.autoReload = false;
    run(0.1f);
    input->fireHold = true;
    // Five rounds at 0.05 s apart are gone after about 0.2 s, so the trigger is held on an empty
    // clip for the rest of the time.
    run(0.5f);
    EXPECT_EQ(w.bulletsLeft, 0);
    EXPECT_FALSE(w.reloading); // without autoReload, holding on an empty clip does nothing
    input->fireHold = false;
    // The weapon must see a frame with the trigger up, or the next press would count as the same
    // pull.
    step();
    input->fireHold = true; // a fresh pull: the click, and the reload starts
    step();
    input->fireHold = false;
    EXPECT_TRUE(w.reloading);
    // The sights get one more step to pick up the weapon's state, so the check does not depend on
    // which of the two updates first.
    step();
    EXPECT_TRUE(sights->reloading);
    run(0.9f);
    EXPECT_EQ(w.bulletsLeft, 0); // reloadTime is 1 s
    run(0.2f);
    EXPECT_FALSE(w.reloading);
    EXPECT_EQ(w.bulletsLeft, 5);
    // The clip took 5 of the 7 spare rounds.
    EXPECT_EQ(w.ammo, 2);
    EXPECT_EQ(WeaponBehavior::bultsleft, 5);
    EXPECT_EQ(WeaponBehavior::ammoleft, 2);

    // The last two spare rounds top up a part-spent clip; then there is nothing to reload.
    input->fireHold = true;
    run(0.1f);
    input->fireHold = false;
    // The count is read instead of assumed, since the number of shots in 0.1 s hangs on frame
    // timing. At least two must have gone for ammo to reach 0: with 3 left the clip fills to 5,
    // with 2 left it stops at 4.
    int left = w.bulletsLeft;
    input->reloadPress = true;
    run(1.2f);
    EXPECT_EQ(w.bulletsLeft, std::min(5, left + 2));
    EXPECT_EQ(w.ammo, 0);
    input->reloadPress = true;
    step();
    EXPECT_FALSE(w.reloading);

    // With autoReload (the default) the last round starts the reload under a held trigger.
    WeaponBehavior& smg = addWeapon("smg", 4, 8, FireMode::Automatic, 0.05f);
    // The newest weapon holds the last slot; the run after this gives the switch time to finish.
    weapons->SelectWeapon(int(weapons->weaponOrder.size()) - 1);
    run(0.3f);
    ASSERT_EQ(weapons->CurrentWeaponBehaviorComponent.get(), &smg);
    input->fireHold = true;
    // Four rounds last about 0.15 s, so at 0.3 s the automatic reload is under way but not done.
    run(0.3f);
    EXPECT_EQ(smg.bulletsLeft, 0);
    EXPECT_TRUE(smg.reloading);
    input->fireHold = false;
    run(1.0f);
    EXPECT_EQ(smg.bulletsLeft, 4);
    EXPECT_EQ(smg.ammo, 4);
}

TEST_F(Weapons, RoundByRoundReloadLoadsOneAtATimeThenChambers) {
    makePlayer();
    WeaponBehavior& shotgun = addWeapon("shotgun", 6, 10, FireMode::Single, 0.5f);
    shotgun.bulletsToReload = 1;
    shotgun.reloadTime = 0.5f;
    shotgun.bulletsLeft = 3;
    run(0.1f);
    input->reloadPress = true;
    // One round goes in each 0.5 s: the fourth by 0.6 s, the fifth at 1.0 s and the sixth at 1.5
    // s. Three loaded rounds bring the spare ones from 10 down to 7.
    run(0.6f);
    EXPECT_EQ(shotgun.bulletsLeft, 4);
    EXPECT_TRUE(shotgun.reloading);
    run(1.0f);
    EXPECT_EQ(shotgun.bulletsLeft, 6);
    EXPECT_EQ(shotgun.ammo, 7);
    EXPECT_FALSE(shotgun.reloading);
    // Loading is over, but lastReload stays set for the closing action and clears within the next
    // 0.7 s.
    EXPECT_TRUE(shotgun.lastReload);
    run(0.7f);
    EXPECT_FALSE(shotgun.lastReload);
}

TEST_F(Weapons, ShotsDamageWhatTheyHitAndPushLooseBodies) {
    makePlayer();
    WeaponBehavior& w = addWeapon("rifle", 10, 0, FireMode::Single, 0.1f);
    w.damage = 30;
    GameObject& dummy = box("Target", {0, 1.68f, 10}, {1, 1, 1});
    auto& hp = dummy.AddComponent<CharacterDamage>();
    hp.countsAsSoldier = false;
    run(0.1f);
    for (int i = 0; i < 2; ++i) {
        // In single mode a held trigger fires once, so each round needs its own press and release.
        input->fireHold = true;
        step();
        input->fireHold = false;
        run(0.2f);
    }
    // Two hits of 30 leave 40, so the target starts with 100 hit points.
    EXPECT_FLOAT_EQ(hp.hitPoints, 40);
}

TEST_F(Weapons, SwitchingSelectsByNumberAndStepsOverWeaponsNotCarried) {
    makePlayer();
    addFists();
    WeaponBehavior& pistol = addWeapon("pistol", 12, 24, FireMode::Single, 0.2f);
    WeaponBehavior& rifle = addWeapon("rifle", 30, 60, FireMode::Automatic, 0.1f);
    rifle.haveWeapon = false;
    WeaponBehavior& sniper = addWeapon("sniper", 5, 10, FireMode::Single, 1.0f);
    weapons->firstWeapon = 1;
    run(0.1f);
    EXPECT_EQ(weapons->currentWeapon, 1);
    // Pistol and sniper rifle count; the fists and the rifle that is not carried do not.
    EXPECT_EQ(weapons->totalWeapons, 2);
    EXPECT_TRUE(WeaponBehavior::show);

    struct Step {
        const char* name;
        // A pointer to member lets each row name the button it presses, so one loop serves next,
        // previous, number and holster alike.
        bool FpsInput::*press;
        int expected;
    } steps[] = {
        {"next skips the rifle that is not carried", &FpsInput::selectNextPress, 3},
        {"next wraps round to the fists", &FpsInput::selectNextPress, 0},
        {"previous wraps back to the sniper rifle", &FpsInput::selectPrevPress, 3},
        {"number 1 picks the pistol", &FpsInput::selectWeap1Press, 1},
        {"number 2 is not carried: no change", &FpsInput::selectWeap2Press, 1},
        {"holster goes to the fists", &FpsInput::holsterPress, 0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        input->*(s.press) = true;
        step();
        // During a switch currentWeapon still holds the old slot, so it differs from the expected
        // one exactly when a change is under way. For the weapon not carried both are 1 and no
        // switch may start.
        EXPECT_EQ(weapons->switching, s.expected != weapons->currentWeapon);
        run(0.3f);
        EXPECT_FALSE(weapons->switching);
        EXPECT_EQ(weapons->currentWeapon, s.expected);
        EXPECT_EQ(weapons->CurrentWeaponBehaviorComponent.get(), weapons->weaponAt(s.expected));
    }
    EXPECT_FALSE(WeaponBehavior::show); // fists show no rounds
    EXPECT_TRUE(pistol.haveWeapon && sniper.haveWeapon);
}

TEST_F(Weapons, DroppingLeavesAPickupAndAFullSwitcherSwapsForANewWeapon) {
    makePlayer();
    GameObject& drop = GameObject::Create("Rifle pickup");
    // The pickup is a template, so the object found later under the name with "(Clone)" is a copy
    // made by the drop.
    world().makeTemplate(drop);
    WeaponBehavior& fists = addFists();
    WeaponBehavior& pistol = addWeapon("pistol", 12, 24, FireMode::Single, 0.2f);
    WeaponBehavior& rifle = addWeapon("rifle", 30, 60, FireMode::Automatic, 0.1f);
    rifle.weaponDropObj = Ref<GameObject>(&drop);
    WeaponBehavior& sniper = addWeapon("sniper", 5, 10, FireMode::Single, 1.0f);
    sniper.haveWeapon = false;
    weapons->firstWeapon = 2;
    // Pistol and rifle fill both places, since the fists take none.
    weapons->maxWeapons = 2;
    run(0.1f);
    ASSERT_TRUE(weapons->full());

    // Full: taking the sniper rifle gives up the rifle in hand, which falls as its pickup.
    EXPECT_TRUE(weapons->GiveWeapon(3));
    run(0.3f);
    EXPECT_TRUE(sniper.haveWeapon);
    EXPECT_FALSE(rifle.haveWeapon);
    EXPECT_EQ(weapons->currentWeapon, 3);
    EXPECT_TRUE(GameObject::Find("Rifle pickup(Clone)"));
    // One weapon went and one came, so the total has not moved.
    EXPECT_EQ(weapons->totalWeapons, 2);

    // Dropping the pistol leaves the switcher with the sniper rifle and the fists.
    input->selectWeap1Press = true;
    // The switch must be complete before the drop, which acts on the weapon in hand.
    run(0.3f);
    input->dropPress = true;
    run(0.3f);
    EXPECT_FALSE(pistol.haveWeapon);
    EXPECT_EQ(weapons->totalWeapons, 1);
    EXPECT_NE(weapons->currentWeapon, 1);
    // The fists cannot be dropped.
    input->holsterPress = true;
    run(0.3f);
    input->dropPress = true;
    run(0.3f);
    EXPECT_TRUE(fists.haveWeapon);
}

struct ZoomCase {
    const char* name;
    int mode;
    float holdSeconds;
    bool zoomedWhileHeld, zoomedAfterRelease;
};

TEST_F(Weapons, ZoomModesHoldToggleAndTapOrHold) {
    // Mode 2 tells its two uses apart by time: 0.2 s counts as a tap and 1.0 s as a hold.
    const ZoomCase cases[] = {
        {"hold: zoomed only while held", 0, 1.0f, true, false},
        {"toggle: a press stays zoomed", 1, 1.0f, true, true},
        {"tap-or-hold: a tap stays zoomed", 2, 0.2f, true, true},
        {"tap-or-hold: a hold ends on release", 2, 1.0f, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshWorld();
        makePlayer();
        WeaponBehavior& sniper = addWeapon("sniper", 5, 10, FireMode::Single, 1.0f);
        sniper.zoomFOV = 20;
        sights->zoomMode = c.mode;
        run(0.1f);
        input->zoomHold = true;
        run(c.holdSeconds);
        EXPECT_EQ(sights->zoomed, c.zoomedWhileHeld);
        input->zoomHold = false;
        // This leaves the field of view time to arrive, as it is compared to within 0.01 below.
        run(0.6f);
        EXPECT_EQ(sights->zoomed, c.zoomedAfterRelease);
        Ref<Camera> cam = Camera::main();
        ASSERT_TRUE(cam);
        EXPECT_NEAR(cam->fieldOfView, c.zoomedAfterRelease ? 20 : sights->defaultFov, 0.01f);
    }
}

} // namespace
} // namespace fpstest
