// The mission HUD as the player sees it: counters per mission, the health bar, and what the
// pause and the scope hide.
#include "mission_fixture.h"

namespace missiontest {
namespace {

// Reads the HUD back from what was drawn in the last frame: texts, textures, rectangles and vertex
// colours. A case changes the static GameManager fields or the input, runs a frame so the HUD is
// drawn again, and then looks at the result. That order matters, because a value set after the
// frame is not on screen yet. Further tables cover the counters by mission, several window sizes
// and the colour of the health bar.
class Hud : public MissionFixture {};

struct CounterCase {
    // 0 leaves the mission unselected; then neither the marine nor the helicopter counter may
    // appear.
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
    // Set after the first frame, so the next one has to pick up the running values.
    GameManager::enemycounter = 7;
    GameManager::score = 130;
    frame();
    EXPECT_TRUE(labelShown("130"));
    for (const auto& text : c.shown)
        EXPECT_TRUE(labelShown(text)) << "mission " << c.mission << ": " << text;
    // Catches counters that belong to another mission, such as the helicopter line in missions 1
    // and 2.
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
    // The count is shown as it is, not cut off at 20.
    EXPECT_TRUE(labelShown("Marines : 23/20"));
}

TEST_F(Hud, HealthBarFillFollowsTheHealth) {
    buildMission();
    frame();
    // Lengths in the bar are multiples of this unit: the frame is 2 units wide and a full fill
    // 1.668.
    const float unit = 0.332f * SH / 1.23f;
    struct Case {
        float health, width;
    };
    // The fill is full at 1020, so 1000 gives 1.635 units and 510 exactly half, 0.834. Health
    // below zero must give no width rather than a negative one.
    for (const Case c : {Case{1000, 1.668f * 1000 / 1020 * unit}, Case{510, 1.668f * 0.5f * unit}, Case{0, 0},
                         Case{-30, 0}}) {
        GameManager::MAX_HEALTH = c.health;
        frame();
        EXPECT_NEAR(drawnRect(manager->clockFG).width, c.width, 0.01f) << "health " << c.health;
        // At zero and below the dialog takes the bar's place, so the frame is measured only while
        // there is health left.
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
    // The same left edge as the scope button, so the two stand in one column at the right side.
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
    // A batch can hold several quads of one texture, so indices are counted rather than batches:
    // six indices, two triangles, make one quad.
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
    // Unlike the scope view, the pause leaves the crosshair drawn.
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
    // The view narrows from 65 to 10 degrees, and the look slows from 0.65 to 0.2 with it.
    EXPECT_EQ(cameraComponent->fieldOfView, 10.0f);
    EXPECT_EQ(game::MouseLock::sensitivityX, 0.2f);
    EXPECT_EQ(game::MouseLock::sensitivityY, 0.2f);
    EXPECT_FALSE(textureShown("crosshair"));
    EXPECT_TRUE(textureShown("health fill")) << "drawn over the overlay";
    const Rect overlay = drawnRect(manager->texsnipperPointer);
    // The overlay is 1.3 screens wide and centred, so half of the extra 0.3 hangs over on the
    // left, which is the -0.15 SW below. Its height follows from the width at 720 to 1280.
    EXPECT_NEAR(overlay.width, 1.3f * SW, 0.01f);
    EXPECT_NEAR(overlay.x, -0.15f * SW, 0.01f);
    EXPECT_NEAR(overlay.height, 1.3f * SW * 720 / 1280, 0.01f);
}

TEST_F(Hud, CrosshairIsSizedByItsTexture) {
    buildMission();
    frame(2);
    const Rect r = drawnRect(manager->targetPointer); // 128 × 128 pixels
    // Half the texture's 128 pixels. The offsets are not half of that size: 128 / 3.7 = 34.6 and
    // 128 / 3.4 = 37.6 against 32, so the crosshair's middle lies about 2.6 pixels left of and 5.6
    // above the screen's centre.
    EXPECT_NEAR(r.width, 64, 0.01f);
    EXPECT_NEAR(r.x, 0.5f * SW - 128 / 3.7f, 0.01f);
    EXPECT_NEAR(r.y, 0.5f * SH - 128 / 3.4f, 0.01f);
}

// The HUD laid out again after the window changes size: nothing overlaps, the scope overlay
// covers the whole screen and the touch areas follow.
struct ResizeCase {
    const char* name;
    int width, height;
};
void PrintTo(const ResizeCase& c, std::ostream* os) { *os << c.name; }

class HudResize : public MissionFixture, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(HudResize, TheHudFollowsTheNewWindowSize) {
    const ResizeCase& c = GetParam();
    selectMission(1);
    buildMission();
    frame(2);
    // The mission has already been drawn at the first size, so sizes kept from then would show up
    // as wrong here.
    Screen::setSize(c.width, c.height);
    frame(2);
    const float w = float(c.width), h = float(c.height);
    const Rect frameRect = drawnRect(manager->clockBG), plate = drawnRect(manager->coin);
    // These must hold first: a rectangle without width could pass the overlap check without being
    // drawn at all.
    ASSERT_GT(frameRect.width, 0);
    ASSERT_GT(plate.width, 0);
    EXPECT_LE(frameRect.xMax(), plate.xMin()) << "the health frame runs into the score plate";
    const Rect fire = drawnRect(manager->texFire);
    // Half a pixel is allowed for rounding.
    EXPECT_LE(fire.xMax(), w + 0.5f) << "the fire button is off the screen";
    EXPECT_GT(fire.x, 0.5f * w);
    // Touch positions count from the bottom-left, so 0.1 h lies low on the screen, where the
    // button is drawn.
    EXPECT_TRUE(manager->rectFire.Contains({0.9f * w, 0.1f * h})) << "the fire area stays under the button";
    GameManager::isSnipper = true;
    frame();
    const Rect overlay = drawnRect(manager->texsnipperPointer);
    EXPECT_LE(overlay.x, 0.0f);
    EXPECT_LE(overlay.y, 0.0f);
    EXPECT_GE(overlay.xMax(), w);
    // Width alone is not enough to size the overlay: at 800 by 900, 1.3 × 800 × 720 / 1280 is 585,
    // far short of 900. Even 1024 by 768 would come out at 748.8.
    EXPECT_GE(overlay.yMax(), h) << "an unmasked strip below the scope";
}

// Includes a window taller than it is wide, the hardest case for sizes taken from the width.
INSTANTIATE_TEST_SUITE_P(Sizes, HudResize,
                         ::testing::Values(ResizeCase{"four_by_three", 1024, 768},
                                           ResizeCase{"small_wide", 960, 540},
                                           ResizeCase{"tall_window", 800, 900},
                                           ResizeCase{"large_wide", 1920, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

// The tint laid over the health bar's fill in the last frame; clear when there is none.
Color healthTint(World& world) {
    const GuiDrawList& list = world.service<GuiDrawList>();
    // The first batch with the tint texture decides, and its first vertex stands for the whole
    // quad.
    for (const GuiBatch& b : list.batches)
        if (b.texture && b.texture->name == "hud tint")
            return list.vertices[list.indices[b.firstIndex]].color;
    // Alpha 0 is what the caller reads as "none".
    return Color::clear();
}

struct HealthColourCase {
    float health;
    const char* colour; // "none", "amber" or "red"
};
void PrintTo(const HealthColourCase& c, std::ostream* os) { *os << c.health << " health"; }

class HealthColour : public MissionFixture, public ::testing::WithParamInterface<HealthColourCase> {};

TEST_P(HealthColour, TheBarTurnsAmberAndThenRedAsHealthFalls) {
    const HealthColourCase& c = GetParam();
    buildMission();
    frame();
    GameManager::MAX_HEALTH = c.health;
    frame();
    const Color tint = healthTint(world);
    // Alpha is tested first, since a clear colour has no green either and would pass for red.
    // Green then parts amber from red at 0.4.
    const std::string seen = tint.a == 0 ? "none" : tint.g > 0.4f ? "amber" : "red";
    EXPECT_EQ(seen, c.colour) << tint.r << " " << tint.g << " " << tint.b;
}

// The pairs close in on the two changes: amber begins somewhere between 520 and 480, red between
// 260 and 240.
INSTANTIATE_TEST_SUITE_P(Health, HealthColour,
                         ::testing::Values(HealthColourCase{1000, "none"}, HealthColourCase{520, "none"},
                                           HealthColourCase{480, "amber"}, HealthColourCase{260, "amber"},
                                           HealthColourCase{240, "red"}, HealthColourCase{20, "red"}));

TEST_F(Hud, AHitFlashesTheScreensEdgesRedForAMoment) {
    buildMission();
    frame(2);
    EXPECT_FALSE(textureShown("hud damage edge"));
    // Returns 0 when no edge was drawn, so one number covers both a missing and a faded flash.
    auto edgeAlpha = [&] {
        const GuiDrawList& list = world.service<GuiDrawList>();
        for (const GuiBatch& b : list.batches)
            if (b.texture && b.texture->name == "hud damage edge")
                return list.vertices[list.indices[b.firstIndex]].color.a;
        return 0.0f;
    };
    // The test lowers the health and nothing else, so the flash has to come from the drop itself.
    // Its strength follows the size of the drop: 1 point stays under 0.2 alpha, 10 points go above
    // 0.8.
    GameManager::MAX_HEALTH -= 1; // a rifle round: a faint tint
    frame();
    EXPECT_TRUE(textureShown("hud damage edge"));
    const float faint = edgeAlpha();
    EXPECT_GT(faint, 0.0f);
    EXPECT_LT(faint, 0.2f);
    GameManager::MAX_HEALTH -= 10; // a rocket: the full flash
    frame();
    EXPECT_GT(edgeAlpha(), 0.8f);
    runFor(0.5);
    EXPECT_FALSE(textureShown("hud damage edge")) << "the flash lasts a moment";
    GameManager::isPause = true;
    // Fresh damage during the pause, so a flash would be due if the pause did not hold it back.
    GameManager::MAX_HEALTH -= 1;
    frame();
    EXPECT_FALSE(textureShown("hud damage edge")) << "not over the pause dialog";
}

TEST_F(Hud, AKillFlaresTheCrosshairForAMoment) {
    buildMission();
    frame(2);
    // The flare uses the crosshair's own texture, so it shows as a second entry with the same name
    // and not as a new one.
    auto crosshairs = [&] {
        int n = 0;
        for (const auto& t : shown().textures)
            n += t == "crosshair";
        return n;
    };
    EXPECT_EQ(crosshairs(), 1);
    GameManager::enemycounter += 1;
    frame();
    EXPECT_EQ(crosshairs(), 2) << "the crosshair and its red flare";
    // The flare must be gone before the helicopter is counted, or its flare could not be told from
    // the first.
    runFor(0.5);
    EXPECT_EQ(crosshairs(), 1);
    GameManager::helicounter = 1;
    frame();
    EXPECT_EQ(crosshairs(), 2) << "downing the helicopter counts too";
}

} // namespace
} // namespace missiontest
