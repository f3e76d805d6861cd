#pragma once
// Turns a helicopter's rotors for the showroom: the main rotor about its own z axis and the
// tail rotor about its own x axis, as the game's rotor behaviours turn them.
#include <string>

#include "host/core/game_object.h"
#include "host/core/type_registry.h"

namespace sandbox {

class ShowroomRotors : public host::Behaviour {
public:
    static constexpr const char* typeName = "ShowroomRotors";
    static void Reflect(host::TypeBuilder<ShowroomRotors>& t) {
        t.field("mainRotor", &ShowroomRotors::mainRotor);
        t.field("tailRotor", &ShowroomRotors::tailRotor);
        t.field("mainSpeed", &ShowroomRotors::mainSpeed);
        t.field("tailSpeed", &ShowroomRotors::tailSpeed);
    }

    std::string mainRotor = "MainRotor", tailRotor = "TailRotor"; // paths from this object
    float mainSpeed = 700, tailSpeed = 1900;                      // degrees per second

    void Update() override;
};

} // namespace sandbox
