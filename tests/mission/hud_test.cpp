// The mission HUD as the player sees it: counters per mission, the health bar, and what the
// pause and the scope hide.
#include "mission_fixture.h"

namespace missiontest {
namespace {

class Hud : public MissionFixture {};

struct CounterCase {
    int mission;
    std::vector<std::string> shown;
    std::vector<std::string> hidden;
};

inline void PrintTo(const CounterCase& c, std::ostream* os) { *os << "mission " << c.mission; }

class HudCounters : public MissionFixture, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(HudCounters, ShowTheMissionsTargets) {
    const CounterCase& c = GetParam();
    if (c.mission) selectMission(c.mission);
    buildMission();
    frame();
    GameManager::enemycounter = 7;
    GameManager::score = 130;
    frame();
    EXPECT_TRUE(labelShown("130"));
    for (const auto& text : c.shown)
        EXPECT_TRUE(labelShown(text)) << "mission " << c.mission << ": " << text;
    for (const auto& text : c.hidden)
        EXPECT_FALSE(labelShown(text)) << "mission " << c.mission << ": " << text;
}

INSTANTIATE_TEST_SUITE_P(
    Missions, HudCounters,
    ::testing::Values(CounterCase{1, {"Marines : 7/20"}, {"Helicopter : 0/1"}},
                      CounterCase{2, {"Marines : 7/25"}, {"Helicopter : 0/1"}},
                      CounterCase{3, {"Marines : 7/25", "Helicopter : 0/1"}, {}},
                      CounterCase{4, {"Marines : 7/35", "Helicopter : 0/1"}, {}},
                      CounterCase{0, {}, {"Marines : 7/20", "Marines : 7/25", "Helicopter : 0/1"}}));

TEST_F(Hud, KillCountMayRunPastTheTarget) {
    selectMission(1);
    buildMission();
    frame();
    GameManager::enemycounter = 23;
    frame();
    EXPECT_TRUE(labelShown("Marines : 23/20"));
}

TEST_F(Hud, HealthBarFillFollowsTheHealth) {
    buildMission();
    frame();
    const float unit = 0.332f * SH / 1.23f;
    struct Case {
        float health, width;
    };
    for (const Case c : {Case{1000, 1.668f * 1000 / 1020 * unit}, Case{510, 1.668f * 0.5f * unit}, Case{0, 0},
                         Case{-30, 0}}) {
        GameManager::MAX_HEALTH = c.health;
        frame();
        EXPECT_NEAR(drawnRect(manager->clockFG).width, c.width, 0.01f) << "health " << c.health;
        if (c.health > 0) {
            EXPECT_NEAR(drawnRect(manager->clockBG).width, 2 * unit, 0.01f);
        }
    }
    // At 0 the failure dialog covers everything: no fill, no fire button, no crosshair.
    EXPECT_FALSE(textureShown("health fill"));
    EXPECT_FALSE(textureShown("fire button"));
    EXPECT_FALSE(textureShown("crosshair"));
    EXPECT_TRUE(textureShown("mission failed"));
}

TEST_F(Hud, HealthBarSitsWhereTheLayoutPutsIt) {
    buildMission();
    frame(2);
    const Rect fill = drawnRect(manager->clockFG);
    EXPECT_NEAR(fill.x, 0.175f * SW, 0.01f);
    EXPECT_NEAR(fill.y, 0.04f * SH, 0.01f);
    EXPECT_NEAR(fill.height, 0.0465f * SH, 0.01f);
    const Rect fire = drawnRect(manager->texFire);
    EXPECT_NEAR(fire.x, SW - 0.237f * SH, 0.01f);
    EXPECT_NEAR(fire.y, 0.7f * SH, 0.01f);
}

TEST_F(Hud, PressedFireButtonIsDrawnLarger) {
    buildMission();
    frame();
    input.touchBegin(0, {0.9f * SW, 0.1f * SH});
    frame();
    const GuiDrawList& list = world.service<GuiDrawList>();
    int fireQuads = 0;
    for (const GuiBatch& b : list.batches)
        if (b.texture == manager->texFire) fireQuads += int(b.indexCount / 6);
    EXPECT_EQ(fireQuads, 2) << "the button and its pressed look";
}

TEST_F(Hud, PauseHidesTheGameplayHudButKeepsTheCounters) {
    selectMission(1);
    buildMission();
    frame();
    EXPECT_TRUE(textureShown("health fill"));
    EXPECT_TRUE(textureShown("fire button"));
    EXPECT_TRUE(textureShown("crosshair"));
    GameManager::isPause = true;
    frame();
    EXPECT_FALSE(textureShown("health fill"));
    EXPECT_FALSE(textureShown("fire button"));
    EXPECT_TRUE(textureShown("crosshair"));
    EXPECT_TRUE(textureShown("paused"));
    EXPECT_TRUE(labelShown("Marines : 0/20"));
}

TEST_F(Hud, ScopeViewNarrowsTheViewHidesTheCrosshairAndSlowsTheLook) {
    buildMission();
    frame();
    EXPECT_EQ(cameraComponent->fieldOfView, 65.0f);
    EXPECT_EQ(game::MouseLock::sensitivityX, 0.65f);
    GameManager::isSnipper = true;
    frame();
    EXPECT_EQ(cameraComponent->fieldOfView, 10.0f);
    EXPECT_EQ(game::MouseLock::sensitivityX, 0.2f);
    EXPECT_EQ(game::MouseLock::sensitivityY, 0.2f);
    EXPECT_FALSE(textureShown("crosshair"));
    EXPECT_TRUE(textureShown("health fill")) << "drawn over the overlay";
    const Rect overlay = drawnRect(manager->texsnipperPointer);
    EXPECT_NEAR(overlay.width, 1.3f * SW, 0.01f);
    EXPECT_NEAR(overlay.x, -0.15f * SW, 0.01f);
    EXPECT_NEAR(overlay.height, 1.3f * SW * 720 / 1280, 0.01f);
}

TEST_F(Hud, CrosshairIsSizedByItsTexture) {
    buildMission();
    frame(2);
    const Rect r = drawnRect(manager->targetPointer); // 128 × 128 pixels
    EXPECT_NEAR(r.width, 64, 0.01f);
    EXPECT_NEAR(r.x, 0.5f * SW - 128 / 3.7f, 0.01f);
    EXPECT_NEAR(r.y, 0.5f * SH - 128 / 3.4f, 0.01f);
}

} // namespace
} // namespace missiontest
