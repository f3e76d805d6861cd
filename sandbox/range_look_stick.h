#pragma once
// The right thumb stick of the range's touch layout, read as the look pad: the stick's direction
// times its force turns the view at `lookSpeed` look units a second, published under the touch
// kit's "Mouse X" and "Mouse Y" axes of this control's name ("Touchpad0" is what the player's
// input reads its look from).
#include <string_view>

#include "controls/joystick_circle.h"
#include "host/kits/touch/touch_controls.h"

namespace sandbox {

class RangeLookStick : public host::TouchControl {
public:
    static constexpr const char* typeName = "RangeLookStick";
    static void Reflect(host::TypeBuilder<RangeLookStick>& t) {
        t.field("controlName", &RangeLookStick::controlName);
        t.field("stick", &RangeLookStick::stick);
        t.field("lookSpeed", &RangeLookStick::lookSpeed);
    }

    RangeLookStick() {
        controlName = "Touchpad0";
        area = {0, 0, 0, 0};
    }

    host::Ref<game::JoystickCircle> stick;
    float lookSpeed = 12; // look units a second at full deflection

    // It takes no fingers of its own: the stick reads them.
    bool wants(host::Vector2) const override { return false; }
    void track(const std::vector<const host::Touch*>&) override {}
    float axis(std::string_view name) const override;
};

} // namespace sandbox
