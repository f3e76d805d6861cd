#pragma once
// An on-screen thumb stick: a finger that lands in its area takes it, and the knob follows the
// finger within the base's radius. Axes "Horizontal" and "Vertical" are the knob's offset over
// the radius (inside the unit circle); both read 0 while no finger holds it.
#include "host/core/type_registry.h"
#include "host/kits/touch/touch_controls.h"

namespace host {

class TouchJoystick : public TouchControl {
public:
    static constexpr const char* typeName = "TouchJoystick";
    static void Reflect(TypeBuilder<TouchJoystick>& t) {
        t.field("controlName", &TouchJoystick::controlName);
        t.field("area", &TouchJoystick::area);
        t.field("restCentre", &TouchJoystick::restCentre);
        t.field("radiusRatio", &TouchJoystick::radiusRatio);
        t.field("followFinger", &TouchJoystick::followFinger);
        t.field("label", &TouchJoystick::label);
    }

    TouchJoystick() {
        controlName = "Joystick0";
        area = {0, 0, 0.4f, 0.65f};
    }

    Vector2 restCentre{0.14f, 0.26f}; // where the base waits, as fractions of the screen
    float radiusRatio = 0.1f;         // knob travel, as a fraction of the screen height
    bool followFinger = true;         // a new grab puts the base under the finger
    std::string label;                // drawn under the base when set ("MOVE")

    void track(const std::vector<const Touch*>& owned) override;
    void released(int fingerId) override;
    float axis(std::string_view name) const override;
    void OnGUI() override;

    float radius() const;
    Vector2 centre() const; // of the base, in screen pixels
    Vector2 knob() const { return knob_; }
    bool held() const { return finger_ >= 0; }

private:
    int finger_ = -1;
    Vector2 grabCentre_; // the base's centre during a grab, screen pixels
    Vector2 knob_;       // -1 .. 1 on each axis, inside the unit circle
};

} // namespace host
