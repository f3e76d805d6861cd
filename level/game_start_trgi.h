#pragma once
// Hands the level from its intro to the player: the player rig stays hidden until something
// enters this volume or the player presses the start button; then the rig, the HUD and the
// controls come up, the intro helicopter and camera go, and the main camera hears again. A pad's
// A button presses the skip button while it shows.
#include "host/core/game_object.h"
#include "host/core/type_registry.h"

namespace game {

class GameStartTrgi : public host::Behaviour {
public:
    static constexpr const char* typeName = "GameStartTrgi";
    static void Reflect(host::TypeBuilder<GameStartTrgi>& t) {
        t.field("Heli_Player", &GameStartTrgi::Heli_Player);
        t.field("fullG", &GameStartTrgi::fullG);
        t.field("heli", &GameStartTrgi::heli);
        t.field("Cam_Sold", &GameStartTrgi::Cam_Sold);
        t.field("MainCamAudListnr", &GameStartTrgi::MainCamAudListnr);
        t.field("Instructions", &GameStartTrgi::Instructions);
        t.field("tapBtn", &GameStartTrgi::tapBtn);
        t.field("toolPack", &GameStartTrgi::toolPack);
        t.field("radar", &GameStartTrgi::radar);
        t.method("GameStart", &GameStartTrgi::GameStart);
    }

    host::Ref<host::GameObject> Heli_Player; // the player rig
    host::Ref<host::GameObject> fullG;       // the gameplay HUD group
    host::Ref<host::GameObject> heli;        // the intro helicopter
    host::Ref<host::GameObject> Cam_Sold;    // the intro camera
    host::Ref<host::GameObject> MainCamAudListnr;
    host::Ref<host::GameObject> Instructions;
    host::Ref<host::GameObject> tapBtn;   // the skip button
    host::Ref<host::GameObject> toolPack; // the gameplay controls
    host::Ref<host::GameObject> radar;    // wired in the levels, read by nothing

    void Start() override;
    void Update() override;
    void OnTriggerEnter(host::Collider& other) override;
    // The start button.
    void GameStart();
};

} // namespace game
