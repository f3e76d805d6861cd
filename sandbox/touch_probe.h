#pragma once
// The touch layout's test walker: reads the first-person input record on its own object (the
// game's input behaviour fills it), walks and turns the object with it, and shows what it
// reads in a panel, so the on-screen controls can be tried without the first-person kit.
#include "host/core/game_object.h"
#include "host/core/type_registry.h"
#include "host/kits/fps/fps_contracts.h"

namespace sandbox {

class TouchProbe : public host::Behaviour {
public:
    static constexpr const char* typeName = "TouchProbe";
    static void Reflect(host::TypeBuilder<TouchProbe>& t) {
        t.field("walkSpeed", &TouchProbe::walkSpeed);
        t.field("turnPerLook", &TouchProbe::turnPerLook);
        t.field("showReadout", &TouchProbe::showReadout);
    }

    float walkSpeed = 3;     // metres per second at full deflection
    float turnPerLook = 3;   // degrees per unit of the look axis
    bool showReadout = true; // the panel of values in the top left corner

    void Start() override;
    void Update() override;
    void OnGUI() override;

private:
    const host::FpsInput* input_ = nullptr;
    float yaw_ = 0;
};

} // namespace sandbox
