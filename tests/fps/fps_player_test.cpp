// The first-person player's vitals as the kit's attacks and pickups and the HUD see them.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fps/fps_player.h"
#include "host/core/game_object.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/core/world.h"
#include "host/gui/screen_elements.h"
#include "host/kits/fps/fps_walker.h"
#include "host/kits/fps/hud_text.h"
#include "host/kits/fps/pain_fade.h"
#include "host/math/quaternion.h"
#include "host/render/camera.h"
#include "tests/support/behaviour_fixture.h"

namespace {

using game::FPSPlayer;
using host::Color;
using host::GameObject;
using host::HudText;

// Drives FPSPlayer directly with damage, healing, hunger and thirst, and checks its points, HUD
// texts, sounds, pain flash and camera kick. The fixture prepares the camera, HUD templates and
// sounds before the first frame, in which the player counts the soldiers and makes its HUD copies.
// Settings that matter to that frame must therefore be made before start(). Tests then set
// hitPoints or the needs, call a method or run frames of 1/60 s, and read the results from the HUD
// copies, the statics or the captured sound trace.
constexpr double kFrame = 1.0 / 60;
// Differs from the red and yellow warnings and from the white of an untouched text, so a colour
// check can tell all four apart.
const Color kOwnColour{0.2f, 0.9f, 0.3f, 1};

// Members are built in the order they are declared, so the world exists before the objects created
// in it, and all of them before the constructor body fills in the player.
class FPSPlayerTest : public ::testing::Test {
protected:
    FPSPlayerTest() {
        soldier.tag = "Flesh"; // one soldier left: the level goes on
        camera.tag = "MainCamera";
        camera.AddComponent<host::Camera>();
        vitals.healthGuiObj = &hudTemplate("HealthHud");
        vitals.hungerGuiObj = &hudTemplate("HungerHud");
        vitals.thirstGuiObj = &hudTemplate("ThirstHud");
        GameObject& fade = GameObject::Create("PainFlash");
        fade.AddComponent<host::PainFade>();
        // Made a template once its component is on it; a template is not found by
        // FindObjectsOfType, so the flashes counted in the tests are copies.
        world.makeTemplate(fade);
        vitals.painFadeObj = &fade;
        vitals.painLittle = testsupport::sound("painLittle");
        vitals.painBig = testsupport::sound("painBig");
        vitals.die = testsupport::sound("die");
    }

    // A HUD copy's template: a text on the root and one on a child, both in the text's own colour.
    GameObject& hudTemplate(const std::string& name) {
        GameObject& root = GameObject::Create(name);
        root.AddComponent<host::GUIText>();
        root.AddComponent<HudText>().textColor = kOwnColour;
        GameObject& shadow = GameObject::Create(name + " shadow");
        shadow.AddComponent<host::GUIText>();
        shadow.AddComponent<HudText>();
        shadow.transform().SetParent(&root.transform(), false);
        world.makeTemplate(root);
        return root;
    }

    // Runs a single frame, enough for the player's first-frame work.
    void start() { world.frame(kFrame); }

    // Returns the clip names in the order they were captured, counting from the last forgetSounds.
    std::vector<std::string> soundsPlayed() const {
        std::vector<std::string> names;
        for (auto& s : host::trace::capturedOf("sound"))
            names.push_back(s["clip"].get<std::string>());
        return names;
    }
    void forgetSounds() { host::trace::clearCaptured(); }

    // The root's text comes first and the shadow's second, an order that the colour test relies on
    // when it takes index 1.
    std::vector<host::Ref<HudText>> texts(const host::Ref<GameObject>& hud) const {
        return hud->GetComponentsInChildren<HudText>(true);
    }
    Color rootColour(const host::Ref<GameObject>& hud) const {
        return hud->GetComponent<host::GUIText>()->color;
    }

    host::World world;
    testsupport::CapturedRun run;
    GameObject& soldier = GameObject::Create("Soldier");
    GameObject& camera = GameObject::Create("Main Camera");
    GameObject& player = GameObject::Create("Player");
    FPSPlayer& vitals = player.AddComponent<FPSPlayer>();
};

// The big sound plays for a hit above 30 or when fewer than 40 points are left. Hits of exactly 30
// and 31, and remainders of 39 and 40, stand on the two sides of these limits.
TEST_F(FPSPlayerTest, PainSoundFollowsTheHitAndTheHealthLeft) {
    struct Case {
        float health, damage;
        bool withBig;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {100, 30, true, {"painLittle"}},
        {100, 31, true, {"painBig"}},
        {69, 30, true, {"painBig"}},    // leaves 39
        {70, 30, true, {"painLittle"}}, // leaves 40
        {100, 31, false, {}},           // one of the pair missing: neither plays
    };
    start();
    for (const Case& c : cases) {
        // Fifty frames are 0.83 s, longer than the 0.75 s that the sound can rest at most.
        world.frames(50, kFrame); // past any guard of the previous case
        forgetSounds();
        vitals.hitPoints = c.health;
        vitals.painBig = c.withBig ? testsupport::sound("painBig") : nullptr;
        vitals.ApplyDamage(c.damage);
        EXPECT_EQ(soundsPlayed(), c.expected) << c.health << " hit by " << c.damage;
    }
}

TEST_F(FPSPlayerTest, PainSoundRestsBetweenHalfAndThreeQuartersOfASecond) {
    struct Case {
        double after; // seconds after a hit that played its sound
        bool plays;
    };
    // The rest varies between 0.5 and 0.75 s, so 0.45 s is too early and 0.8 s late enough
    // whatever its length; times in between would give a test that fails now and then.
    const Case cases[] = {{0, false}, {0.45, false}, {0.8, true}};
    start();
    for (const Case& c : cases) {
        world.frames(60, kFrame);
        vitals.hitPoints = 100;
        vitals.ApplyDamage(5);
        // Drops the sound of the first hit, so that what is counted below comes from the second
        // one alone.
        forgetSounds();
        // Adding a half before the cut rounds to whole frames: 0.8 s becomes 48 frames, and 0
        // keeps both hits in the same frame.
        world.frames(int(c.after / kFrame + 0.5), kFrame);
        vitals.ApplyDamage(5);
        EXPECT_EQ(soundsPlayed().size(), c.plays ? 1u : 0u) << c.after << " s later";
    }
}

TEST_F(FPSPlayerTest, HealthTextsRoundHalvesToEvenAndTheSharedHealthStopsAtZero) {
    struct Case {
        float health, shown, shared;
    };
    // 87.5 and 13.5 go up to 88 and 14 while 12.5 goes down to 12, each to the even neighbour. At
    // -7 the text shows the negative number but the shared health stays at 0.
    const Case cases[] = {
        {87.5f, 88, 88}, {12.5f, 12, 12}, {13.5f, 14, 14}, {99.6f, 100, 100}, {-0.5f, 0, 0}, {-7, -7, 0},
    };
    start();
    for (const Case& c : cases) {
        // Also brings the player back after the fatal -0.5 case; with the points still below zero
        // the next hit would be ignored.
        vitals.hitPoints = 100;
        vitals.ApplyDamage(100 - c.health);
        auto hud = texts(vitals.healthGuiObjInstance);
        ASSERT_EQ(hud.size(), 2u);
        for (auto& t : hud)
            EXPECT_FLOAT_EQ(t->healthGui, c.shown) << c.health;
        EXPECT_FLOAT_EQ(FPSPlayer::healthS, c.shared) << c.health;
    }
}

TEST_F(FPSPlayerTest, AFatalHitSendsDieOnceAndLaterCallsAreIgnored) {
    start();
    vitals.hitPoints = 3;
    vitals.ApplyDamage(10);
    for (auto& t : texts(vitals.healthGuiObjInstance))
        EXPECT_FLOAT_EQ(t->healthGui, -7);
    EXPECT_FLOAT_EQ(FPSPlayer::healthS, 0);
    // The player is at -7 now. If these calls still worked, the points would move to -17 and then
    // up by 50, and hunger would rise to 5.
    vitals.ApplyDamage(10);
    vitals.HealPlayer(50);
    vitals.UpdateHunger(5);
    world.frames(3, kFrame);
    EXPECT_FLOAT_EQ(vitals.hitPoints, -7);
    EXPECT_FLOAT_EQ(vitals.hungerPoints, 0);
    auto played = soundsPlayed();
    EXPECT_EQ(std::count(played.begin(), played.end(), "die"), 1);
}

TEST_F(FPSPlayerTest, HealingStopsAtTheCapAndLeavesTheSharedHealth) {
    struct Case {
        float health, heal, expected;
    };
    // The cap is 200, a negative heal takes points away, and a player with 0.5 points left counts
    // as dead and is not healed.
    const Case cases[] = {{180, 50, 200}, {100, -30, 70}, {199, 1, 200}, {0.5f, 50, 0.5f}};
    start();
    for (const Case& c : cases) {
        vitals.hitPoints = c.health;
        // A value that no case would produce, so a write to the shared health by HealPlayer would
        // show.
        FPSPlayer::healthS = 42;
        vitals.HealPlayer(c.heal);
        EXPECT_FLOAT_EQ(vitals.hitPoints, c.expected) << c.health << " healed by " << c.heal;
        EXPECT_FLOAT_EQ(FPSPlayer::healthS, 42);
    }
}

// Regeneration adds 25 points a second, about 0.417 a frame, and checks for the limit before
// adding. From 99.9 one frame gives about 100.317, and nothing more is added after that.
TEST_F(FPSPlayerTest, RegenerationOvershootsByOneFrameAndThenStops) {
    vitals.regenerateHealth = true;
    vitals.hitPoints = 99.9f;
    vitals.healthRegenDelay = 0.1f;
    world.frames(20, kFrame);
    EXPECT_GT(vitals.hitPoints, 100);
    EXPECT_LT(vitals.hitPoints, 99.9f + 25 * kFrame + 1e-4f);
    float reached = vitals.hitPoints;
    world.frames(20, kFrame);
    EXPECT_FLOAT_EQ(vitals.hitPoints, reached);
}

TEST_F(FPSPlayerTest, RegenerationWaitsForAQuietSpell) {
    vitals.regenerateHealth = true;
    vitals.healthRegenDelay = 0.5f;
    start();
    vitals.ApplyDamage(20);
    world.frames(20, kFrame); // 0.33 s since the hit
    EXPECT_FLOAT_EQ(vitals.hitPoints, 80);
    // Forty frames, or 0.67 s, have now passed since the hit, more than the 0.5 s delay.
    world.frames(20, kFrame);
    EXPECT_GT(vitals.hitPoints, 80);
}

TEST_F(FPSPlayerTest, TextColoursWarnAtTheirThresholds) {
    struct Case {
        float value;
        Color health, need;
    };
    const Color red = Color::red(), yellow = Color::yellow();
    // Health is red up to 25 and yellow up to 40. The needs warn the other way round: yellow above
    // 65 and red at 86, with 65 and 85 still in the milder colour.
    const Case cases[] = {
        {25, red, kOwnColour},           {25.5f, yellow, kOwnColour},  {40, yellow, kOwnColour},
        {40.5f, kOwnColour, kOwnColour}, {65, kOwnColour, kOwnColour}, {65.5f, kOwnColour, yellow},
        {85, kOwnColour, yellow},        {86, kOwnColour, red},
    };
    vitals.usePlayerHunger = vitals.usePlayerThirst = true;
    start();
    for (const Case& c : cases) {
        vitals.hitPoints = c.value;
        // A heal of 0 changes no points but redraws the text, as do the two updates by 0 below.
        vitals.HealPlayer(0);
        vitals.hungerPoints = vitals.thirstPoints = c.value;
        vitals.UpdateHunger(0);
        vitals.UpdateThirst(0);
        EXPECT_EQ(rootColour(vitals.healthGuiObjInstance), c.health) << "health " << c.value;
        EXPECT_EQ(rootColour(vitals.hungerGuiObjInstance), c.need) << "hunger " << c.value;
        EXPECT_EQ(rootColour(vitals.thirstGuiObjInstance), c.need) << "thirst " << c.value;
        // Only the root text is recoloured.
        EXPECT_EQ(texts(vitals.healthGuiObjInstance)[1]->gameObject().GetComponent<host::GUIText>()->color,
                  Color::white());
    }
}

TEST_F(FPSPlayerTest, KickIsPushedOutOfItsDeadBand) {
    struct Case {
        int drawn, kick;
    };
    // Draws between -50 and 50 are moved out to the nearer of the two, so 1 becomes 50 and -49
    // becomes -50. Zero stays zero and larger draws such as -99 pass unchanged.
    const Case cases[] = {{0, 0}, {1, 50}, {49, 50}, {50, 50}, {100, 100}, {-1, -50}, {-49, -50}, {-99, -99}};
    for (const Case& c : cases)
        EXPECT_EQ(FPSPlayer::outOfDeadBand(c.drawn), c.kick) << c.drawn;
}

TEST_F(FPSPlayerTest, KickBlendIsClampedAndSoftenedWhenZoomed) {
    struct Case {
        float damage;
        bool zoomed;
        float blend;
    };
    // Halving the damage from 0.024 to 0.012 halves the blend from 0.15 to 0.075, and zooming
    // divides that by three to 0.025. The softening comes before the clamp: a zoomed hit of 10
    // still reaches the full 0.15, where dividing last would give 0.05.
    const Case cases[] = {
        {10, true, 0.15f},      {0.024f, false, 0.15f}, {0.012f, false, 0.075f},
        {0.012f, true, 0.025f}, {0, false, 0},          {-5, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(FPSPlayer::kickBlend(c.damage, 0.016f, c.zoomed), c.blend, 1e-6f) << c.damage;
}

TEST_F(FPSPlayerTest, AHitTurnsTheCameraByNoMoreThanTheClamp) {
    start();
    // The kick is drawn at random, so several hits are tried.
    for (int hit = 0; hit < 5; ++hit) {
        // The angle is measured from the identity, so the turn left by the previous hit has to be
        // removed first.
        camera.transform().setLocalRotation(host::Quaternion::identity());
        vitals.ApplyDamage(1);
        float angle =
            host::Quaternion::Angle(host::Quaternion::identity(), camera.transform().localRotation());
        // The kicked rotation is at most about 137 degrees away (100 and 100 about x and y).
        EXPECT_LE(angle, 0.15f * 140) << hit;
        EXPECT_GT(angle, 0.15f * 49) << hit; // a kick of at least 50 on one axis, or none
    }
}

TEST_F(FPSPlayerTest, StarvationHurtsOnItsIntervalWithoutASound) {
    vitals.usePlayerHunger = true;
    vitals.hungerPoints = 100;
    vitals.starveInterval = 0.25f;
    start();
    forgetSounds();
    struct Case {
        int frames;
        float health;
    };
    // From the start: the first damage once 0.25 s have passed, then every 0.25 s.
    const Case cases[] = {{10, 100}, {10, 95}, {15, 90}, {15, 85}};
    for (const Case& c : cases) {
        world.frames(c.frames, kFrame);
        EXPECT_FLOAT_EQ(vitals.hitPoints, c.health) << host::Time::time();
    }
    // The damage is silent, but the flash must still be there, which tells starvation from no
    // damage at all.
    EXPECT_TRUE(soundsPlayed().empty());
    EXPECT_FALSE(host::FindObjectsOfType<host::PainFade>().empty());
}

TEST_F(FPSPlayerTest, StarvingToDeathSendsDie) {
    vitals.usePlayerHunger = vitals.usePlayerThirst = true;
    vitals.hungerPoints = vitals.thirstPoints = 100;
    vitals.hitPoints = 4;
    vitals.starveInterval = vitals.thirstDamInterval = 0.1f;
    world.frames(30, kFrame);
    // The first damage of 5 takes 4 points to -1. Hunger and thirst both do damage every 0.1 s
    // here, so a second one that still counted would give -6 or less.
    EXPECT_FLOAT_EQ(vitals.hitPoints, -1);
    auto played = soundsPlayed();
    EXPECT_EQ(std::count(played.begin(), played.end(), "die"), 1);
}

TEST_F(FPSPlayerTest, HungerAndThirstRiseOnTheirClocksUpToFull) {
    vitals.usePlayerHunger = vitals.usePlayerThirst = true;
    vitals.hungerInterval = 0.1f;
    vitals.thirstInterval = 0.2f;
    vitals.hungerPoints = 98;
    // One second would bring about ten points of hunger, but from 98 only two fit below the limit
    // of 100. Thirst has room for up to five; the range allows for ticks that land on whole
    // frames.
    world.frames(60, kFrame);
    EXPECT_FLOAT_EQ(vitals.hungerPoints, 100);
    EXPECT_GE(vitals.thirstPoints, 3);
    EXPECT_LE(vitals.thirstPoints, 5);
    for (auto& t : texts(vitals.hungerGuiObjInstance))
        EXPECT_FLOAT_EQ(t->hungerGui, 100);
}

TEST_F(FPSPlayerTest, FirstFrameCountsTheSoldiersAndShowsTheVitals) {
    for (const char* name : {"A", "B", "C"})
        GameObject::Create(name).tag = "Flesh";
    // Set before the first frame, which must show the 150 as it is and not cut it to 100.
    vitals.hitPoints = 150;
    start();
    EXPECT_EQ(FPSPlayer::SoldNums, 4); // with the fixture's own
    EXPECT_EQ(host::FpsShared::SoldNums, 4);
    EXPECT_FLOAT_EQ(FPSPlayer::healthS, 150);
    ASSERT_TRUE(vitals.healthGuiObjInstance);
    for (auto& t : texts(vitals.healthGuiObjInstance))
        EXPECT_FLOAT_EQ(t->healthGui, 150);
    EXPECT_FALSE(vitals.hungerGuiObjInstance); // hunger is off
}

} // namespace

namespace {

TEST_F(FPSPlayerTest, PainFlashGrowsWithTheDamage) {
    struct Case {
        float damage; // 0: a starvation damage
        float alpha;
    };
    // The flash gains 0.2 alpha for each point of damage, so 2 gives 0.4 and 4 gives 0.8;
    // starvation has a fixed 0.44. It comes last because hunger stays full afterwards and would
    // add flashes to any later case.
    const Case cases[] = {{2, 0.4f}, {4, 0.8f}, {0, 0.44f}};
    host::GameObject& tmpl = *vitals.painFadeObj;
    tmpl.GetComponent<host::PainFade>()->riseFraction = 0.01f; // at full colour almost at once
    // Three frames long, so the two frames run in the starvation case hold a single damage and a
    // single flash.
    vitals.starveInterval = 0.05f;
    start();
    for (const Case& c : cases) {
        for (auto& f : host::FindObjectsOfType<host::PainFade>())
            host::Destroy(host::Ref<GameObject>(&f->gameObject()));
        // Destroy takes effect with the frame, not at the call, so the old flashes are gone only
        // after this.
        world.frame(kFrame);
        if (c.damage > 0) {
            vitals.ApplyDamage(c.damage);
        } else {
            vitals.usePlayerHunger = true;
            vitals.hungerPoints = vitals.maxHungerPoints();
            world.frame(kFrame); // the flash starts in this frame's update
        }
        world.frame(kFrame);
        auto flashes = host::FindObjectsOfType<host::PainFade>();
        ASSERT_EQ(flashes.size(), 1u) << c.damage;
        EXPECT_NEAR(flashes[0]->alphaNow(), c.alpha, c.alpha * 0.03f) << c.damage;
    }
}

TEST_F(FPSPlayerTest, DeathStopsTheWalkerAndChoosesItsSound) {
    struct Case {
        bool drowning;
        std::string clip;
    };
    const Case cases[] = {{false, "die"}, {true, "dieDrown"}};
    // Added before start(), so the player has its walker from the first frame on.
    host::FPSWalker& walker = player.AddComponent<host::FPSWalker>();
    walker.setEnabled(false);
    vitals.dieDrown = testsupport::sound("dieDrown");
    start();
    for (const Case& c : cases) {
        forgetSounds();
        walker.drowning = c.drowning;
        walker.inputX = walker.inputY = 1;
        walker.cancelSprint = false;
        vitals.bulletTimeActive = true;
        // Gives the second case a living player again, since a hit on a dead one would play no
        // sound.
        vitals.hitPoints = 100;
        vitals.ApplyDamage(150);
        auto played = soundsPlayed();
        EXPECT_EQ(std::count(played.begin(), played.end(), c.clip), 1) << c.clip;
        // No frame has run since the hit, so the bullet time, the inputs and the sprint must be
        // dealt with inside ApplyDamage itself.
        EXPECT_FALSE(vitals.bulletTimeActive);
        EXPECT_EQ(walker.inputX, 0);
        EXPECT_EQ(walker.inputY, 0);
        EXPECT_TRUE(walker.cancelSprint);
    }
}

TEST_F(FPSPlayerTest, ALateLoadedSceneAddsItsFirstHungerPointAtOnce) {
    world.frames(24, 1.0 / 3); // 8 s of play before the level's player appears
    GameObject& late = GameObject::Create("Late player");
    FPSPlayer& p = late.AddComponent<FPSPlayer>();
    p.usePlayerHunger = p.usePlayerThirst = true;
    // Hunger and thirst count from the start of play and not from the player's own appearance, so
    // the 8 s already passed make both due. One frame adds one point and does not catch up on
    // several.
    world.frame(kFrame);
    EXPECT_FLOAT_EQ(p.hungerPoints, 1);
    EXPECT_FLOAT_EQ(p.thirstPoints, 1);
}

} // namespace
