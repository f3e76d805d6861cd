#pragma once
// The playground's visitor of the guard room: walks in through the doorway to a spot by the
// terminal, looks at it, and reports what its use ray points at to the terminal as the
// first-person player's use ray does (by the message "UseRayHit" with the tag it hit). Once the terminal's
// icon has been up for `pressAfter` seconds it presses it (a negative value leaves that to a person).
#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/core/type_registry.h"
#include "host/math/vector.h"

namespace sandbox {

class TerminalVisitor : public host::Behaviour {
public:
    static constexpr const char* typeName = "TerminalVisitor";
    static void Reflect(host::TypeBuilder<TerminalVisitor>& t) {
        t.field("walkTo", &TerminalVisitor::walkTo);
        t.field("lookAt", &TerminalVisitor::lookAt);
        t.field("walkSpeed", &TerminalVisitor::walkSpeed);
        t.field("startDelay", &TerminalVisitor::startDelay);
        t.field("useReach", &TerminalVisitor::useReach);
        t.field("terminal", &TerminalVisitor::terminal);
        t.field("icon", &TerminalVisitor::icon);
        t.field("pressAfter", &TerminalVisitor::pressAfter);
    }

    host::Vector3 walkTo{};
    host::Vector3 lookAt{};
    float walkSpeed = 1.4f;               // metres per second
    float startDelay = 0.5f;              // seconds before the first step
    float useReach = 2.6f;                // metres
    host::Ref<host::GameObject> terminal; // receives what the use ray hits
    host::Ref<host::GameObject> icon;     // the terminal's on-screen button
    float pressAfter = 1.0f;              // seconds the icon is up before it is pressed

    void Update() override;

private:
    float waited_ = 0;
    float iconUp_ = 0;
    bool pressed_ = false;
};

} // namespace sandbox
