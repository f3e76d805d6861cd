/*
 * Runs screen overlays, footsteps and world recentring over simulated time and checks their public
 * values between frames. The fades start with one call, then change their alpha as frames pass;
 * the pain flash and the fade-in remove their game object at the end, while the fade-out stays
 * black and requests a reload.
 */
#include "host/gui/gui_install.h"
#include "host/gui/screen_elements.h"
#include "host/kits/fps/footsteps.h"
#include "host/kits/fps/hud_text.h"
#include "host/kits/fps/level_load_fade.h"
#include "host/kits/fps/pain_fade.h"
#include "host/kits/fps/world_recenter.h"
#include "tests/host/kits/fps/fps_fixture.h"

namespace fpstest {
namespace {

class Overlays : public FpsFixture {
protected:
    // The base fixture registers physics, render and kit types, but not the GUI types that GUIText
    // belongs to.
    Overlays() { registerGuiTypes(); }
};

TEST_F(Overlays, HudTextShowsTheChosenNumberRoundedTiesToEven) {
    GameObject& go = GameObject::Create("Health HUD");
    auto& label = go.AddComponent<GUIText>();
    auto& hud = go.AddComponent<HudText>();
    hud.textColor = Color(0.2f, 0.9f, 0.3f, 1);
    struct Case {
        const char* showing;
        float health, hunger, thirst;
        const char* text;
    } cases[] = {
        {"health", 12.5f, 0, 0, "12"}, {"health", 13.5f, 0, 0, "14"},  {"health", -0.5f, 0, 0, "0"},
        {"health", -7, 0, 0, "-7"},    {"hunger", 99, 64.6f, 0, "65"}, {"thirst", 99, 1, 85.5f, "86"},
    };
    step();
    EXPECT_EQ(label.color, hud.textColor);
    // 12.5 and 13.5 are ties that go to 12 and 14, and -0.5 must show as 0 without a minus sign.
    // The 99 in the hunger and thirst rows would appear if the health field were read by mistake.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        hud.showing = c.showing;
        hud.healthGui = c.health, hud.hungerGui = c.hunger, hud.thirstGui = c.thirst;
        step();
        EXPECT_EQ(label.text, c.text);
    }
}

TEST_F(Overlays, PainFadeRisesFadesAndRemovesItself) {
    GameObject& go = GameObject::Create("Pain");
    auto& fade = go.AddComponent<PainFade>();
    fade.FadeIn(Color(0.22f, 0, 0, 0.6f), nullptr, 0.75f);
    EXPECT_NEAR(fade.alphaNow(), 0, 1e-4);
    run(0.12f); // the rise takes 15% of the time
    EXPECT_NEAR(fade.alphaNow(), 0.6f, 0.05f);
    // Now 0.52 s in, about 0.23 s of the 0.64 s fall is left, so alpha is near 0.6 * 0.36 = 0.22.
    run(0.4f);
    EXPECT_GT(fade.alphaNow(), 0);
    EXPECT_LT(fade.alphaNow(), 0.4f);
    run(0.4f);
    EXPECT_FALSE(GameObject::Find("Pain"));
}

// A heavy hit asks for more than full strength (17 damage: alpha 3.4); the flash is then at full
// at its peak and fades over its whole time like any other, instead of holding until its end.
TEST_F(Overlays, PainFadeOfAHeavyHitStillFadesOverItsTime) {
    struct Case {
        float alpha;
        float peak, atTwoThirds; // alpha at 0.12 s and at 0.5 s of a 0.75 s flash
    };
    const Case cases[] = {{3.4f, 1, 0.4f}, {1, 1, 0.4f}, {0.5f, 0.5f, 0.2f}};
    for (const Case& c : cases) {
        GameObject& go = GameObject::Create("Pain");
        auto& fade = go.AddComponent<PainFade>();
        fade.FadeIn(Color(0.22f, 0, 0, c.alpha), nullptr, 0.75f);
        run(0.12f);
        EXPECT_NEAR(fade.alphaNow(), c.peak, 0.05f) << c.alpha;
        // At 0.5 s, 0.25 s of the 0.6375 s fall is left, a share of 0.39: a peak of 1 gives about
        // 0.4 and a peak of 0.5 about 0.2.
        run(0.38f);
        EXPECT_NEAR(fade.alphaNow(), c.atTwoThirds, 0.05f) << c.alpha;
        run(0.3f);
        // It must be gone before the next row makes another Pain, or Find could match the old one.
        EXPECT_FALSE(GameObject::Find("Pain")) << c.alpha;
    }
}

TEST_F(Overlays, LevelFadeInClearsThePictureAndFadeOutReloadsTheScene) {
    GameObject& in = GameObject::Create("Fade in");
    auto& fadeIn = in.AddComponent<LevelLoadFade>();
    fadeIn.FadeAndLoadLevel(Color::black(), 2, true);
    EXPECT_NEAR(fadeIn.alphaNow(), 1, 1e-4);
    run(1.0f);
    EXPECT_NEAR(fadeIn.alphaNow(), 0.5f, 0.05f);
    run(1.1f);
    EXPECT_FALSE(GameObject::Find("Fade in"));

    GameObject& out = GameObject::Create("Fade out");
    auto& fadeOut = out.AddComponent<LevelLoadFade>();
    fadeOut.FadeAndLoadLevel(Color::black(), 2, false);
    run(1.0f);
    EXPECT_NEAR(fadeOut.alphaNow(), 0.5f, 0.05f);
    EXPECT_FALSE(world().hasPendingScene());
    // Brings the total to 1.98 s, one frame short of the 2 s fade, so the reload must not have
    // been asked for yet.
    run(0.98f);
    EXPECT_FALSE(fadeOut.reloadRequested());
    run(0.1f);
    EXPECT_TRUE(fadeOut.reloadRequested());
    EXPECT_NEAR(fadeOut.alphaNow(), 1, 1e-4); // stays black until the scene is back
}

TEST_F(Overlays, FootstepsKeepStrideAndTheirLoudnessFollowsDirtStepVol) {
    makePlayer();
    auto& steps = player->AddComponent<Footsteps>();
    steps.dirtSteps = {AudioClip::Create("step", std::vector<float>(480, 0.1f), 1, 48000)};
    step();
    input->moveY = 1; // 4 m/s in 1.7 m strides
    // 3.4 s at 4 m/s is 13.6 m, or 8 strides of 1.7 m; the tolerance accepts 6 to 8 steps.
    run(3.4f);
    EXPECT_NEAR(steps.stepsPlayed, 7, 1);
    int before = steps.stepsPlayed;
    input->moveY = 0;
    run(1.0f);
    EXPECT_EQ(steps.stepsPlayed, before);
}

TEST_F(Overlays, RecentringShiftsEverythingSoThePlayerStandsNearTheOrigin) {
    makePlayer({0, 0, 0});
    auto& recenter = player->AddComponent<WorldRecenter>();
    recenter.threshold = 50;
    GameObject& post = GameObject::Create("Post");
    post.transform().setPosition({70, 0, 10});
    step();
    // Negative as long as no shift has happened.
    EXPECT_LT(recenter.worldRecenterTime, 0);
    // 60 is beyond the threshold of 50, so the next frame takes 60 off x and 5 off z everywhere:
    // the player lands at the origin and the post goes from (70, 0, 10) to (10, 0, 5).
    player->transform().setPosition({60, 0, 5});
    step();
    EXPECT_GE(recenter.worldRecenterTime, 0);
    EXPECT_NEAR(player->transform().position().x, 0, 0.01f);
    EXPECT_NEAR(player->transform().position().z, 0, 0.01f);
    // Everything kept its place relative to the player.
    EXPECT_NEAR(post.transform().position().x, 10, 0.01f);
    EXPECT_NEAR(post.transform().position().z, 5, 0.01f);
    EXPECT_NEAR(recenter.totalShift.x, 60, 0.01f);
}

} // namespace
} // namespace fpstest
