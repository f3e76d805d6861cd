// The player's zoom windows, crosshair, use ray, terminal flag and restart, as a player holding
// the inputs sees them.
#include <optional>
#include <string>
#include <vector>

#include "level/computer.h"
#include "tests/fps/player_rig.h"

namespace {

using game::FPSPlayer;
using host::Time;
using playerrig::PlayerRig;
using playerrig::UseCounter;

// Most cases go the same way: build the rig, let the first weapon come up, set inputs straight on
// the rig's input component, run for a stretch and read the player's state. Tests that walk a
// table build again for each row, so a zoom or a held input from one row cannot leak into the
// next.
class FpsControls : public PlayerRig {
protected:
    void settle() { run(0.6); } // the first weapon is up
    // Holds the zoom input for `seconds` of game time, then lets go.
    void holdZoom(double seconds) {
        input->zoomHold = true;
        // The division turns game time into running time: 0.1 s at a time scale of 0.35 runs for
        // about 0.29 s. The input is still down on return, so a caller can look at the player in
        // mid-hold.
        run(seconds / Time::timeScale());
    }
    void releaseZoom(double seconds) {
        input->zoomHold = false;
        run(seconds / Time::timeScale());
    }
};

// The same length of press can be a tap or a hold depending on the time scale, so each row gives
// its holds in game seconds and checks the zoom twice: during the last hold and after its release.
TEST_F(FpsControls, ZoomModesTellTapsFromHoldsAndBulletTimeShrinksTheWindow) {
    struct Case {
        int mode;
        float timeScale;
        std::vector<double> holds; // game seconds each, 0.3 s apart
        bool zoomedInLastHold, zoomedAfter;
    };
    const Case cases[] = {
        {2, 1, {0.2}, true, true},        // a tap toggles on and leaves it on
        {2, 1, {0.6}, true, false},       // a hold zooms while held
        {2, 1, {0.2, 0.2}, false, false}, // the next tap toggles off
        {2, 1, {0.2, 0.6}, false, false},
        {1, 1, {0.6}, true, true}, // every press toggles
        {1, 1, {0.6, 0.6}, false, false},
        {0, 1, {0.2}, true, false}, // zoomed exactly while held
        {0, 1, {1.0}, true, false},
        {2, 0.35f, {0.1}, true, true},  // 0.1 s of game time is still a tap in bullet time
        {2, 0.35f, {0.2}, true, false}, // but 0.2 s is a hold there, where it is a tap at full speed
    };
    for (const Case& c : cases) {
        // The mode goes in through the build callback. The player's own bullet time is off because
        // the row sets the time scale itself.
        build(1, [&] {
            sights->zoomMode = c.mode;
            fps->allowBulletTime = false;
        });
        // Settling comes before the time scale changes, so the weapon comes up at the rig's normal
        // pace.
        settle();
        Time::setTimeScale(c.timeScale);
        for (size_t k = 0; k < c.holds.size(); ++k) {
            // The release goes between holds and not after the last one, which leaves the input
            // down for the first check. With {0.2, 0.2} the first tap zooms in and the second
            // press zooms out at once, so the zoom is already off during that hold.
            if (k > 0) releaseZoom(0.3);
            holdZoom(c.holds[k]);
        }
        EXPECT_EQ(fps->zoomed, c.zoomedInLastHold) << "mode " << c.mode << " at " << c.timeScale;
        EXPECT_EQ(sights->zoomed, fps->zoomed) << "the sights follow the player's zoom";
        releaseZoom(0.3);
        EXPECT_EQ(fps->zoomed, c.zoomedAfter) << "mode " << c.mode << " at " << c.timeScale;
    }
}

TEST_F(FpsControls, ZoomMayNotStartWhileReloadingProneOrWithAWeaponThatCannotZoom) {
    enum Block { Reloading, Prone, CannotZoom };
    for (Block block : {Reloading, Prone, CannotZoom}) {
        build();
        settle();
        if (block == Reloading) rifle->bulletsLeft = 10, rifle->ReloadWeapon();
        // This row moves slowly as well as lying prone, so it does not cover a player who lies
        // still.
        if (block == Prone) input->proneHold = true, input->moveY = 0.3f;
        if (block == CannotZoom) rifle->canZoom = false;
        // The blocking state gets 0.3 s to take hold before the zoom input goes down.
        run(0.3);
        holdZoom(0.2);
        EXPECT_FALSE(fps->zoomed) << int(block);
    }
}

// The button's call works as a toggle and takes effect at once, with no frame run between call and
// check. Where the weapon cannot zoom, both calls leave the zoom, slider and sensitivity as they
// were.
TEST_F(FpsControls, ZoomButtonShowsTheSliderOnlyForAWeaponWithoutCrosshair) {
    struct Case {
        bool canZoom, showsCrosshair;
        bool zoomed, slider;
        float sensitivity;
    };
    const Case cases[] = {
        {true, true, true, false, 2.5f},
        {true, false, true, true, 2.5f},
        {false, false, false, false, 3},
    };
    for (const Case& c : cases) {
        build();
        rifle->canZoom = c.canZoom;
        rifle->showAimingCrosshair = c.showsCrosshair;
        fps->zoomIn();
        EXPECT_EQ(fps->zoomed, c.zoomed);
        EXPECT_EQ(zoomSlider->activeSelf(), c.slider);
        EXPECT_EQ(host::SmoothMouseLook::sensitivity, c.sensitivity);
        fps->zoomIn();
        EXPECT_FALSE(fps->zoomed);
        EXPECT_FALSE(zoomSlider->activeSelf());
        EXPECT_EQ(host::SmoothMouseLook::sensitivity, 3);
    }
}

TEST_F(FpsControls, CrosshairHidesWhileZoomedAndComesBackAFifthOfASecondAfter) {
    settle();
    EXPECT_TRUE(crosshair()->enabled());
    // The hold is long enough not to count as a tap, so letting go ends the zoom. The checks then
    // fall 0.1 s and 0.3 s after the release, either side of the 0.2 s delay.
    holdZoom(0.6);
    EXPECT_FALSE(crosshair()->enabled());
    releaseZoom(0.1);
    EXPECT_FALSE(fps->zoomed);
    EXPECT_FALSE(crosshair()->enabled()) << "too soon after the zoom ended";
    run(0.2);
    EXPECT_TRUE(crosshair()->enabled());
    EXPECT_TRUE(fps->crosshairVisible());
}

// A use counts on the press, not per frame: a full second held still gives one pick-up and one
// activation.
TEST_F(FpsControls, OneUsePerPress) {
    struct Case {
        std::string what;
        std::vector<double> presses; // seconds held, 0.3 s apart
        bool screenButton = false;
        float distance = 1.5f;
        float heightMod = 0;
        bool walking = false, justSprinted = false;
        int uses;
    };
    const Case cases[] = {
        {"held a second", {1.0}, false, 1.5f, 0, false, false, 1},
        {"pressed twice", {0.3, 0.3}, false, 1.5f, 0, false, false, 2},
        {"the on-screen button", {1.0}, true, 1.5f, 0, false, false, 1},
        {"out of reach", {0.3}, false, 3, 0, false, false, 0},
        {"a taller player reaches it", {0.3}, false, 3, 1, false, false, 1},
        {"walking forward", {0.2}, false, 2, 0, true, false, 0},
        {"just after a sprint", {0.3}, false, 1.5f, 0, false, true, 0},
    };
    for (const Case& c : cases) {
        build();
        settle();
        walker->playerHeightMod = c.heightMod;
        UseCounter& counter = item(c.distance);
        step();
        for (size_t k = 0; k < c.presses.size(); ++k) {
            if (k > 0) {
                // Both ways of pressing are let go, whichever one the row uses, so the next press
                // counts as new.
                input->useHold = false, fps->useHoldItemNot();
                run(0.3);
            }
            if (c.walking) input->moveY = 1, step(); // already on the move
            // The sprint's end is stamped right at the press, which puts the 0.3 s press just
            // after it.
            if (c.justSprinted) walker->sprintStopTime = Time::time();
            if (c.screenButton)
                fps->useHoldItem();
            else
                input->useHold = true;
            run(c.presses[k]);
        }
        EXPECT_EQ(counter.pickUps, c.uses) << c.what;
        EXPECT_EQ(counter.activations, c.uses) << c.what;
    }
}

// A press that began with nothing in reach is spent: the item appearing under the ray does not
// revive it, and 0.1 s of release is enough to make the next press count.
TEST_F(FpsControls, AUseHeldBeforeTheItemComesNeedsALetGoFirst) {
    settle();
    input->useHold = true;
    run(0.3);
    UseCounter& counter = item(1.5f);
    run(0.5);
    EXPECT_EQ(counter.pickUps, 0);
    input->useHold = false;
    run(0.1);
    input->useHold = true;
    run(0.1);
    EXPECT_EQ(counter.pickUps, 1);
}

TEST_F(FpsControls, PickupReticleShowsOverAUsableItemOnly) {
    settle();
    UseCounter& counter = item(1.5f);
    run(0.1);
    EXPECT_TRUE(fps->pickupReticleShown());
    EXPECT_EQ(crosshair()->texture, pickup);
    EXPECT_EQ(crosshair()->color.a, 0.5f);
    // The counter reference must not be used after this, since its object goes away.
    host::Destroy(&counter.gameObject());
    run(0.1);
    EXPECT_FALSE(fps->pickupReticleShown());
    EXPECT_EQ(crosshair()->texture, aiming);
    EXPECT_EQ(crosshair()->color.a, 0.25f);
}

// Rows that expect the flag cleared start with it set, and the row that expects it armed starts
// with it clear, so leaving it untouched cannot pass for either.
TEST_F(FpsControls, TheUseRayArmsTheTerminalOnlyFromInsideItsVolume) {
    struct Case {
        std::optional<std::string> tag; // what the ray rests on, if anything
        bool useComp, compBefore, compAfter;
    };
    const Case cases[] = {
        {"En11", true, false, true},   {"En11", false, false, false},    {"Untagged", true, true, false},
        {"Usable", true, true, false}, {std::nullopt, true, true, true}, // nothing struck leaves the icon as
                                                                         // it was
    };
    for (const Case& c : cases) {
        build();
        settle();
        // Both flags are static, so they are set after settling, just before the frames under
        // test.
        game::Computer::useComp = c.useComp;
        game::Computer::comp = c.compBefore;
        if (c.tag) item(1.5f, *c.tag);
        run(0.1);
        EXPECT_EQ(game::Computer::comp, c.compAfter) << c.tag.value_or("nothing") << " " << c.useComp;
    }
}

TEST_F(FpsControls, RestartFadesOnceStopsTheHelpersAndReloads) {
    UseCounter *top = nullptr, *under = nullptr;
    build(3, [&] {
        host::GameObject& helper = host::GameObject::Create("Helper");
        top = &helper.AddComponent<UseCounter>();
        host::GameObject& below = host::GameObject::Create("Below");
        // The player's list names only the helper; this object hangs beneath it to show that
        // stopping reaches descendants too.
        below.transform().SetParent(&helper.transform(), false);
        under = &below.AddComponent<UseCounter>();
        fps->children = {host::Ref<host::GameObject>(&helper)};
    });
    settle();
    // Fades are counted against what is already there, so one left from the level's start does not
    // upset the result.
    auto fadesBefore = host::FindObjectsOfType<host::LevelLoadFade>().size();
    input->restartHold = true;
    run(0.5);
    EXPECT_TRUE(fps->restarting);
    EXPECT_EQ(host::FindObjectsOfType<host::LevelLoadFade>().size(), fadesBefore + 1)
        << "holding the input must not stack fades";
    EXPECT_FALSE(top->enabled());
    EXPECT_FALSE(under->enabled());
    EXPECT_TRUE(loads.empty());
    // The input stays down for all 2.2 s, yet the level given to the build, 3, is loaded just
    // once.
    run(1.7);
    EXPECT_EQ(loads, std::vector<int>{3});
}

} // namespace
