#pragma once
// An on-screen direction pad: a finger on it gives "Horizontal" and "Vertical" of -1, 0 or 1 by
// which of the eight directions it points from the pad's middle (the middle itself is rest).
#include "host/core/type_registry.h"
#include "host/kits/touch/touch_controls.h"

namespace host {

class TouchDPad : public TouchControl {
public:
    static constexpr const char* typeName = "TouchDPad";
    static void Reflect(TypeBuilder<TouchDPad>& t) {
        t.field("controlName", &TouchDPad::controlName);
        t.field("area", &TouchDPad::area);
        t.field("restFraction", &TouchDPad::restFraction);
    }

    TouchDPad() {
        controlName = "dPad";
        area = {0.03f, 0.05f, 0.18f, 0.32f};
    }

    float restFraction = 0.25f; // the middle's share of the half size, where the pad reads rest

    void track(const std::vector<const Touch*>& owned) override;
    float axis(std::string_view name) const override;
    void OnGUI() override;

    // The direction a point on the screen gives.
    Vector2 directionAt(Vector2 screenPoint) const;

private:
    Vector2 direction_;
};

} // namespace host
