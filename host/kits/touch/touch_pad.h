#pragma once
// An on-screen look pad: the fingers dragged across its area give "Mouse X" and "Mouse Y", the
// motion of this frame in pixels times the sensitivity (0 while the fingers rest). It takes
// only the fingers no other control wants, so buttons may sit on top of it.
#include "host/core/type_registry.h"
#include "host/kits/touch/touch_controls.h"

namespace host {

class TouchPad : public TouchControl {
public:
    static constexpr const char* typeName = "TouchPad";
    static void Reflect(TypeBuilder<TouchPad>& t) {
        t.field("controlName", &TouchPad::controlName);
        t.field("area", &TouchPad::area);
        t.field("sensitivity", &TouchPad::sensitivity);
        t.field("showArea", &TouchPad::showArea);
        t.field("label", &TouchPad::label);
    }

    TouchPad() {
        controlName = "Touchpad0";
        area = {0.4f, 0, 0.6f, 1};
    }

    float sensitivity = 0.1f; // axis units per pixel of finger motion, as the mouse's
    bool showArea = true;     // outline the area faintly
    std::string label;        // drawn faintly in the area's middle ("LOOK")

    int claimOrder() const override { return 0; }
    void track(const std::vector<const Touch*>& owned) override;
    float axis(std::string_view name) const override;
    void OnGUI() override;

private:
    Vector2 motion_; // axis values of this frame
    bool held_ = false;
};

} // namespace host
