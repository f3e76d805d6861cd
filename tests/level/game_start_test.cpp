// The start trigger of a level's intro: the player rig appears, and the intro goes, on the first
// thing through its volume or on the start button.
#include "host/audio/audio_listener.h"
#include "level/game_start_trgi.h"
#include "level_fixture.h"

namespace {

using game::GameStartTrgi;

// Wires one GameStartTrgi to plain objects and judges it by their active flags and the listener's
// enabled flag. SetUp builds the scene and expectHandedOver reads it; the table test repeats both
// for each row in a World of its own, so a row does not inherit what an earlier one switched.
class GameStart : public leveltest::LevelTest {
protected:
    void SetUp() override {
        for (host::GameObject** part :
             {&playerRig, &hud, &introHeli, &introCamera, &instructions, &skipButton, &controls})
            *part = &makeAt("Part", {0, 50, 0});
        hud->SetActive(false);
        controls->SetActive(false);
        mainCamera = &makeAt("Main Camera", {});
        ears = &mainCamera->AddComponent<host::AudioListener>();
        ears->setEnabled(false);
        start = &volume("Start zone", {0, 1, 0}, {4, 2, 4}).AddComponent<GameStartTrgi>();
        start->Heli_Player = playerRig;
        start->fullG = hud;
        start->heli = introHeli;
        start->Cam_Sold = introCamera;
        start->MainCamAudListnr = mainCamera;
        start->Instructions = instructions;
        start->tapBtn = skipButton;
        start->toolPack = controls;
        // The player rig is still active here, yet expectHandedOver(false) wants it inactive
        // straight afterwards, so hiding it is left to the trigger during this frame. The fields
        // have to be assigned before it runs.
        frame();
    }
    void expectHandedOver(bool yes) {
        EXPECT_EQ(playerRig->activeSelf(), yes);
        EXPECT_EQ(hud->activeSelf(), yes);
        EXPECT_EQ(controls->activeSelf(), yes);
        EXPECT_EQ(ears->enabled(), yes);
        // Intro parts run opposite to the player's parts: with yes false, EXPECT_NE demands that
        // they are active.
        EXPECT_NE(introHeli->activeSelf(), yes);
        EXPECT_NE(introCamera->activeSelf(), yes);
        EXPECT_NE(instructions->activeSelf(), yes);
        EXPECT_NE(skipButton->activeSelf(), yes);
    }
    host::GameObject *playerRig = nullptr, *hud = nullptr, *introHeli = nullptr, *introCamera = nullptr,
                     *instructions = nullptr, *skipButton = nullptr, *controls = nullptr,
                     *mainCamera = nullptr;
    host::AudioListener* ears = nullptr;
    GameStartTrgi* start = nullptr;
};

TEST_F(GameStart, TheIntroPlaysUntilSomethingEntersOrTheButtonIsPressed) {
    struct Case {
        const char* what;
        const char* enteringTag; // nullptr: the start button instead
    };
    const Case cases[] = {
        {"the player walks in", "Player"}, {"a crate falls in", "Untagged"}, {"start button", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host::World scene;
        // The framework has already run SetUp once in the fixture's World; this call points the
        // members at objects in the row's scene.
        SetUp();
        expectHandedOver(false);
        // The button path runs no frame before the check, so GameStart() has to hand over within
        // the call.
        if (c.enteringTag)
            walkIn(c.enteringTag, {0, 1, 0});
        else
            start->GameStart();
        expectHandedOver(true);
    }
}

} // namespace
