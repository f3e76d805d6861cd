#pragma once
// The landing zone of the parachute ride. The gameplay HUD stays hidden until the parachute
// (tag "parachute") reaches the ground here, or until the player presses the skip button: either
// way the rig is swapped for the empty canopy on the ground, the controls come up and the main
// camera hears again. Only a real landing brings up the radar; the skip also clears the
// helicopter and the instructions away.
#include "host/core/game_object.h"
#include "host/core/type_registry.h"

namespace game {

class PARACHUTEtRG : public host::Behaviour {
public:
    static constexpr const char* typeName = "PARACHUTEtRG";
    static void Reflect(host::TypeBuilder<PARACHUTEtRG>& t) {
        t.field("radar", &PARACHUTEtRG::radar);
        t.field("Instructions", &PARACHUTEtRG::Instructions);
        t.field("parachut", &PARACHUTEtRG::parachut);
        t.field("tools", &PARACHUTEtRG::tools);
        t.field("tapBtn", &PARACHUTEtRG::tapBtn);
        t.field("water", &PARACHUTEtRG::water);
        t.field("paraKhali", &PARACHUTEtRG::paraKhali);
        t.field("fullG", &PARACHUTEtRG::fullG);
        t.field("MainCamAudListnr", &PARACHUTEtRG::MainCamAudListnr);
        t.field("Heli", &PARACHUTEtRG::Heli);
        t.method("parachuteSkip", &PARACHUTEtRG::parachuteSkip);
    }

    host::Ref<host::GameObject> radar;
    host::Ref<host::GameObject> Instructions;
    host::Ref<host::GameObject> parachut; // the parachute rig on its way down
    host::Ref<host::GameObject> tools;    // the gameplay controls
    host::Ref<host::GameObject> tapBtn;   // the skip button
    host::Ref<host::GameObject> water;
    host::Ref<host::GameObject> paraKhali; // the empty parachute on the ground
    host::Ref<host::GameObject> fullG;     // the gameplay HUD group
    host::Ref<host::GameObject> MainCamAudListnr;
    host::Ref<host::GameObject> Heli;

    void Start() override;
    void OnTriggerEnter(host::Collider& other) override;
    // The skip button.
    void parachuteSkip();

private:
    void handOver(); // what the landing and the skip have in common
};

} // namespace game
