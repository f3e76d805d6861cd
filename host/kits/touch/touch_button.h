#pragma once
// An on-screen button: a finger that lands on it presses it and calls `pressMethod` on the
// target object by name; lifting the finger (or sliding it off the screen's touch) calls
// `releaseMethod`. The target is `target`, or else the object named `targetName` at the press.
// Its axis "Pressed" reads 1 while held.
//
//   {"type": "TouchButton", "label": "FIRE", "area": [0.84, 0.1, 0.12, 0.2],
//    "targetName": "Player", "pressMethod": "Fire", "releaseMethod": "NotFire"}
#include <string>

#include "host/core/game_object.h"
#include "host/core/type_registry.h"
#include "host/kits/touch/touch_controls.h"

namespace host {

class TouchButton : public TouchControl {
public:
    static constexpr const char* typeName = "TouchButton";
    static void Reflect(TypeBuilder<TouchButton>& t) {
        t.field("controlName", &TouchButton::controlName);
        t.field("area", &TouchButton::area);
        t.field("label", &TouchButton::label);
        t.field("round", &TouchButton::round);
        t.field("target", &TouchButton::target);
        t.field("targetName", &TouchButton::targetName);
        t.field("pressMethod", &TouchButton::pressMethod);
        t.field("releaseMethod", &TouchButton::releaseMethod);
    }

    std::string label;
    bool round = false; // a disc inscribed in the area instead of a rounded panel
    Ref<GameObject> target;
    std::string targetName;
    std::string pressMethod, releaseMethod; // empty: nothing is called

    int claimOrder() const override { return 2; }
    bool wants(Vector2 screenPoint) const override;
    void track(const std::vector<const Touch*>& owned) override;
    void released(int fingerId) override;
    float axis(std::string_view name) const override;
    void OnGUI() override;

    bool held() const { return finger_ >= 0; }

private:
    int finger_ = -1;
    bool warned_ = false;
    void call(const std::string& method);
};

} // namespace host
