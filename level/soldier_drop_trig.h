#pragma once
// The drop volume of the insertion: whatever enters it sets the jump going. The instructions go,
// the volume's own sound starts and the jumping soldier's animator runs; 2.93 s later the
// helicopter's ears are handed back to the main camera, its rotor drops to a murmur and the
// parachute opens; 4 s after that the helicopter is gone. Every entry starts its own run.
#include "host/core/game_object.h"
#include "host/core/sequence.h"
#include "host/core/type_registry.h"

namespace game {

class soldier_Drop_trig : public host::Behaviour {
public:
    static constexpr const char* typeName = "soldier_Drop_trig";
    static void Reflect(host::TypeBuilder<soldier_Drop_trig>& t) {
        t.field("para", &soldier_Drop_trig::para);
        t.field("Heli", &soldier_Drop_trig::Heli);
        t.field("soldierJmp", &soldier_Drop_trig::soldierJmp);
        t.field("Instructions", &soldier_Drop_trig::Instructions);
    }

    static constexpr double kParachuteDelay = 2.93; // seconds from the entry to the canopy
    static constexpr double kHeliLeaveDelay = 4;    // seconds from the canopy to the helicopter's exit
    static constexpr float kHeliVolumeAfterJump = 0.08f;

    host::Ref<host::GameObject> para;         // the opened parachute
    host::Ref<host::GameObject> Heli;         // the helicopter
    host::Ref<host::GameObject> soldierJmp;   // the jumping soldier, with an animator
    host::Ref<host::GameObject> Instructions; // the instruction panel

    void OnTriggerEnter(host::Collider& other) override;

private:
    host::Sequence StartPara();
    host::Sequence heliGhaib();
};

} // namespace game
