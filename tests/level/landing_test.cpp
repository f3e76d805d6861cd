// The end of the parachute ride: the landing and the skip button hand the level to the player,
// and only the landing brings up the radar.
#include <string>
#include <vector>

#include "host/audio/audio_listener.h"
#include "level/parachute_trg.h"
#include "level_fixture.h"

namespace {

using game::PARACHUTEtRG;

// Wires one PARACHUTEtRG to plain objects and compares their active flags after a series of steps.
// SetUp runs before each test and again for each table row, where it rebuilds everything in that
// row's World and repoints the members.
class Landing : public leveltest::LevelTest {
protected:
    void SetUp() override {
        for (host::GameObject** part :
             {&radar, &instructions, &rig, &tools, &skipButton, &water, &emptyCanopy, &hud, &heli})
            *part = &makeAt("Part", {0, 50, 0});
        // These three start hidden so that showing them can be observed. The hud is left active on
        // purpose: it is expected to be hidden after the first frame, which makes that the zone's
        // own work.
        radar->SetActive(false);
        tools->SetActive(false);
        emptyCanopy->SetActive(false);
        mainCamera = &makeAt("Main Camera", {0, 2, -5});
        ears = &mainCamera->AddComponent<host::AudioListener>();
        ears->setEnabled(false);

        zone = &volume("Landing zone", {0, 1, 0}, {6, 2, 6}).AddComponent<PARACHUTEtRG>();
        zone->radar = radar;
        zone->Instructions = instructions;
        zone->parachut = rig;
        zone->tools = tools;
        zone->tapBtn = skipButton;
        zone->water = water;
        zone->paraKhali = emptyCanopy;
        zone->fullG = hud;
        zone->MainCamAudListnr = mainCamera;
        zone->Heli = heli;
        frame();
    }

    host::GameObject *radar = nullptr, *instructions = nullptr, *rig = nullptr, *tools = nullptr,
                     *skipButton = nullptr, *water = nullptr, *emptyCanopy = nullptr, *hud = nullptr,
                     *heli = nullptr, *mainCamera = nullptr;
    host::AudioListener* ears = nullptr;
    PARACHUTEtRG* zone = nullptr;
};

TEST_F(Landing, TheHudWaitsForTheLandingOrTheSkip) { EXPECT_FALSE(hud->activeSelf()); }

TEST_F(Landing, LandingAndSkipHandOverAndOnlyTheLandingShowsTheRadar) {
    struct Case {
        const char* what;
        // Steps run in order on the same scene, so a row can check what a landing adds after a
        // skip.
        std::vector<std::string> steps; // "skip" presses the button, anything else lands with that tag
        bool handedOver;
        bool radarShown;
        bool heliAndInstructionsShown;
    };
    // Tags are matched by case: "Parachute" changes nothing while "parachute" lands. In the row
    // with both steps the radar comes up at the landing, but the helicopter and instructions stay
    // hidden by the earlier skip.
    const Case cases[] = {
        {"parachute lands", {"parachute"}, true, true, true},
        {"skip button", {"skip"}, true, false, false},
        {"skip, then the parachute lands", {"skip", "parachute"}, true, true, false},
        {"the wrong thing lands", {"Parachute"}, false, false, true},
        {"the player walks in", {"Player"}, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host::World scene;
        SetUp();
        // A skip is checked without a further frame, so it must act within the call. A landing is
        // followed by walkOut, so its effects must also survive the walker leaving the zone.
        for (const std::string& step : c.steps)
            if (step == "skip")
                zone->parachuteSkip();
            else
                walkOut(walkIn(step, {0, 1, 0}));
        EXPECT_EQ(hud->activeSelf(), c.handedOver);
        EXPECT_EQ(tools->activeSelf(), c.handedOver);
        EXPECT_EQ(emptyCanopy->activeSelf(), c.handedOver);
        EXPECT_EQ(ears->enabled(), c.handedOver);
        // The rig, skip button and water go when the player takes over, hence the inverted
        // comparison.
        EXPECT_NE(rig->activeSelf(), c.handedOver);
        EXPECT_NE(skipButton->activeSelf(), c.handedOver);
        EXPECT_NE(water->activeSelf(), c.handedOver);
        // These last three have columns of their own because landing and skip differ: a landing
        // alone shows the radar and keeps the helicopter and instructions, a skip alone does the
        // reverse.
        EXPECT_EQ(radar->activeSelf(), c.radarShown);
        EXPECT_EQ(heli->activeSelf(), c.heliAndInstructionsShown);
        EXPECT_EQ(instructions->activeSelf(), c.heliAndInstructionsShown);
    }
}

} // namespace
