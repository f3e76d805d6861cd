#pragma once
// A computer terminal that switches the view to a security-camera rig. The player's use ray and
// the terminal share three flags: the terminal's volume sets `useComp`, the use ray sets `comp`
// when it points at the terminal (tag "En11") from inside, and `computer` is set while the
// camera view is up. (The terminal itself is being built; the shared flags are here already.)
#include "host/core/game_object.h"
#include "host/core/type_registry.h"

namespace game {

class Computer : public host::Behaviour {
public:
    static constexpr const char* typeName = "Computer";
    static void Reflect(host::TypeBuilder<Computer>&) {}

    static inline bool computer = false; // the security-camera view is active
    static inline bool comp = false;     // the terminal's on-screen icon is shown
    static inline bool useComp = false;  // the player stands in the terminal's volume
};

} // namespace game
