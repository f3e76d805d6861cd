#pragma once
// The playground's use ray for the guard room: every frame it looks along the main camera and
// tells the terminal what it points at (the message "UseRayHit" with the tag it hit), as the
// first-person player's use ray does in the levels.
#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/core/type_registry.h"

namespace sandbox {

class TerminalUseRay : public host::Behaviour {
public:
    static constexpr const char* typeName = "TerminalUseRay";
    static void Reflect(host::TypeBuilder<TerminalUseRay>& t) {
        t.field("terminal", &TerminalUseRay::terminal);
        t.field("useReach", &TerminalUseRay::useReach);
    }

    host::Ref<host::GameObject> terminal; // receives what the ray hits
    float useReach = 2.6f;                // metres

    void Update() override;
};

} // namespace sandbox
