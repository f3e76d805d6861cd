// The first-person HUD's bar and texts as the player sees them: the health bar and figure with
// its colour bands, the ammunition counter and the enemies-left counter, each following the
// shared values from one frame to the next.
#include <string>

#include <gtest/gtest.h>

#include "fps/fps_player.h"
#include "fps/hud/ammos.h"
#include "fps/hud/health.h"
#include "fps/hud/health_texttt.h"
#include "fps/hud/num_ofsolider.h"
#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/world.h"
#include "host/gui/canvas.h"
#include "host/kits/fps/weapon_behavior.h"

namespace {

using game::FPSPlayer;
using host::Color;
using host::GameObject;
using host::WeaponBehavior;

// Shared by every frame() call and by the last test's own worlds, so all cases here advance at the
// same 60 Hz step.
constexpr double kFrame = 1.0 / 60;

// The HUD behaviours take their values from static fields such as FPSPlayer::healthS, so a test
// writes the static, runs one frame and reads the element. No player object is needed unless the
// test is about damage.
class HudTexts : public ::testing::Test {
protected:
    HudTexts() {
        // The world member is already built when this body runs, so capture starts after it.
        // Clearing drops lines captured by an earlier test.
        host::log::setCapture(true);
        host::log::clearCaptured();
    }
    // Capture is switched outside the fixture's own state, so it is turned off here or it would
    // stay on for later tests.
    ~HudTexts() override { host::log::setCapture(false); }

    // A canvas element carrying the given HUD behaviour and the element it drives.
    template <class Hud, class Element>
    Element& element(const std::string& name) {
        // The element goes on before the behaviour, so the behaviour finds it on its own object
        // however early it looks. The last test of the file leaves the element out on purpose.
        GameObject& go = GameObject::Create(name);
        go.AddComponent<host::RectTransform>();
        Element& e = go.AddComponent<Element>();
        go.AddComponent<Hud>();
        return e;
    }
    void frame() { world.frame(kFrame); }

    host::World world; // fresh statics: healthS 100, no weapon shown, no soldiers counted
};

TEST_F(HudTexts, HealthBarFillsWithTheShownHealthOverAHundred) {
    host::Slider& bar = element<game::health, host::Slider>("Health bar");
    struct Case {
        float shown, fill;
    };
    // The fill is the health divided by 100 and held at 1: 79.5 gives 0.795, while 150 gives 1 and
    // not 1.5.
    for (Case c :
         {Case{100, 1}, Case{70, 0.7f}, Case{79.5f, 0.795f}, Case{1, 0.01f}, Case{0, 0}, Case{150, 1}}) {
        FPSPlayer::healthS = c.shown;
        frame();
        EXPECT_FLOAT_EQ(bar.value(), c.fill) << "health " << c.shown;
    }
}

TEST_F(HudTexts, HealthFigureAndItsColourBands) {
    host::Text& text = element<game::healthTexttt, host::Text>("Health figure");
    // The channels are compared exactly below, so yellow is written as divisions; a rounded 0.92
    // would not equal 235/255.
    const Color green{0, 1, 0, 1}, blue{0, 0, 1, 1}, yellow{1, 235 / 255.0f, 4 / 255.0f, 1}, red{1, 0, 0, 1};
    struct Case {
        float shown;
        const char* figure;
        Color colour;
    };
    // The lower edge belongs to the band: 80 is green but 79.5 blue, 60 blue but 59 yellow, 40
    // yellow but 39.9 red. Unlike the bar, the figure has no upper limit, and it prints a fraction
    // only when there is one.
    const Case cases[] = {
        {100, "100", green}, {80, "80", green},   {79.5f, "79.5", blue},    {60, "60", blue},
        {59, "59", yellow},  {40, "40", yellow},  {39.9f, "39.9", red},     {1, "1", red},
        {0, "0", red},       {150, "150", green}, {80.25f, "80.25", green},
    };
    for (const Case& c : cases) {
        FPSPlayer::healthS = c.shown;
        frame();
        EXPECT_EQ(text.text, c.figure) << "health " << c.shown;
        EXPECT_EQ(text.color.r, c.colour.r) << "health " << c.shown;
        EXPECT_EQ(text.color.g, c.colour.g) << "health " << c.shown;
        EXPECT_EQ(text.color.b, c.colour.b) << "health " << c.shown;
        EXPECT_EQ(text.color.a, 1) << "health " << c.shown;
    }
}

TEST_F(HudTexts, HealthFigureFollowsAHitOnThePlayer) {
    host::Text& text = element<game::healthTexttt, host::Text>("Health figure");
    host::Slider& bar = element<game::health, host::Slider>("Health bar");
    GameObject& player = GameObject::Create("Player");
    FPSPlayer& vitals = player.AddComponent<FPSPlayer>();
    frame();
    vitals.ApplyDamage(35.5f); // 64.5 left, shown as 64 (halves go to the even number)
    frame();
    EXPECT_EQ(text.text, "64");
    // Blue is the only band whose blue channel is 1 (yellow's is 4/255, the others' 0), so this
    // one channel identifies it.
    EXPECT_EQ(text.color.b, 1) << "blue between 60 and 80";
    // The bar gets the rounded value too: 0.64, not 0.645.
    EXPECT_FLOAT_EQ(bar.value(), 0.64f);
}

TEST_F(HudTexts, AmmunitionCounterShowsMagazineOverSpareOnlyWhileAWeaponWithRoundsIsHeld) {
    host::Text& text = element<game::ammos, host::Text>("Ammunition");
    // The first case shows no weapon, so the counter has to write an empty text itself; merely
    // skipping the update would leave this string standing.
    text.text = "left by the scene";
    struct Case {
        bool show;
        int inMagazine, spare;
        const char* reading;
    };
    // Hidden cases with rounds in them follow shown ones, so the old reading has to be cleared. A
    // zero on one side alone still shows, as in "0/90" and "7/0".
    const Case cases[] = {
        {false, 0, 0, ""},   {true, 30, 90, "30/90"}, {true, 0, 90, "0/90"}, {true, 7, 0, "7/0"},
        {false, 12, 40, ""}, {true, 5, 120, "5/120"}, {false, 5, 120, ""},
    };
    for (const Case& c : cases) {
        WeaponBehavior::show = c.show;
        WeaponBehavior::bultsleft = c.inMagazine;
        WeaponBehavior::ammoleft = c.spare;
        frame();
        EXPECT_EQ(text.text, c.reading) << c.show << " " << c.inMagazine << "/" << c.spare;
    }
}

TEST_F(HudTexts, EnemiesLeftCounterFollowsTheSoldiersLeft) {
    host::Text& text = element<game::numOfsolider, host::Text>("Enemies left");
    // The number is printed as it stands, without a floor at zero: -1 reads "-1".
    for (int left : {7, 6, 1, 0, -1}) {
        FPSPlayer::SoldNums = left;
        frame();
        EXPECT_EQ(text.text, "No. Of Enemies To be Killed :  " + std::to_string(left));
    }
}

TEST_F(HudTexts, AHudBehaviourWithoutItsElementSaysSoOnceAndTheGameGoesOn) {
    struct Case {
        const char* name;
        // Lambdas without captures convert to plain function pointers, which lets one table add
        // four different component types.
        void (*add)(GameObject&);
    };
    const Case cases[] = {
        {"bar", [](GameObject& go) { go.AddComponent<game::health>(); }},
        {"figure", [](GameObject& go) { go.AddComponent<game::healthTexttt>(); }},
        {"ammunition", [](GameObject& go) { go.AddComponent<game::ammos>(); }},
        {"enemies", [](GameObject& go) { go.AddComponent<game::numOfsolider>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::World scene;
        // Cleared once the new world exists, so lines from the previous case and its world's
        // teardown are not counted here.
        host::log::clearCaptured();
        GameObject& go = GameObject::Create(c.name);
        c.add(go);
        // Three frames, so a warning repeated each frame would count 3 and fail the check for
        // exactly one.
        scene.frames(3, kFrame);
        int warnings = 0;
        for (const auto& line : host::log::captured()) {
            EXPECT_NE(line.level, host::LogLevel::Error) << line.text;
            // A warning counts only if it contains the object's name, while an error from any
            // source fails the case.
            if (line.level == host::LogLevel::Warning && line.text.find(c.name) != std::string::npos)
                ++warnings;
        }
        EXPECT_EQ(warnings, 1);
    }
}

} // namespace
