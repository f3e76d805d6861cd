#pragma once
// The first-person player's input: polls the named inputs, the touch kit's thumb stick and look
// pad and the on-screen buttons once per frame and leaves the result in plain fields (the kit's
// input record plus the direction buttons and the pad's direction flags). It acts on nothing.
#include "host/core/game_object.h"
#include "host/core/type_registry.h"
#include "host/kits/fps/fps_contracts.h"
#include "host/math/vector.h"

namespace game {

class InputControl : public host::Behaviour, public host::FpsInput {
public:
    static constexpr const char* typeName = "InputControl";
    static void Reflect(host::TypeBuilder<InputControl>& t) {
        t.field("deadzone", &InputControl::deadzone);
        t.method("Fire", &InputControl::Fire);
        t.method("NotFire", &InputControl::NotFire);
        t.method("useHoldItem", &InputControl::useHoldItem);
        t.method("useHoldItemNot", &InputControl::useHoldItemNot);
        t.method("zoomIn", &InputControl::zoomIn);
        t.method("ReloadFromBtn", &InputControl::ReloadFromBtn);
        t.method("ReloadFromBtnUp", &InputControl::ReloadFromBtnUp);
    }

    float deadzone = 0.25f; // radial dead zone of the sticks, as a fraction of full deflection

    bool leftHold = false, rightHold = false, forwardHold = false, backHold = false;
    float moveXButton = 0, moveYButton = 0; // -1, 0 or 1 from the direction buttons

    bool xboxDpadLeftHold = false, xboxDpadRightHold = false, xboxDpadUpHold = false,
         xboxDpadDownHold = false;
    bool xboxDpadLeftPress = false, xboxDpadRightPress = false, xboxDpadUpPress = false,
         xboxDpadDownPress = false;

    bool helpPress = false, exitHold = false; // read by the kit, never set here

    void Update() override;

    // On-screen button entry points.
    void Fire() { fireHold = true; }
    void NotFire() { fireHold = false; }
    void useHoldItem() { useHold = true; }
    void useHoldItemNot() { useHold = false; }
    void zoomIn() { zoomHold = true; }
    void ReloadFromBtn() { ReloadBtn = true; }
    void ReloadFromBtnUp() { ReloadBtn = false; }

    // A stick value shaped to turn slowly near rest and fast at full deflection, per frame at
    // 60 frames per second (scaled by the smoothed frame time).
    static float AccelerateInput(float input);
    // The stick vector with the radial dead zone taken out and the rest stretched back to 0..1.
    host::Vector2 applyDeadzone(host::Vector2 v) const;

    host::Vector2 stickMove() const { return moveInput; }
    host::Vector2 stickLook() const { return lookInput; }

private:
    host::Vector2 moveInput, lookInput;
    // Pad direction edges: the press flag of a direction is set in the first frame it is held.
    bool dpadLeftEdge = false, dpadRightEdge = false, dpadUpEdge = false, dpadDownEdge = false;
    // A pad trigger that was pulled; its release lets go of fire or zoom.
    bool fireTriggerPulled = false, zoomTriggerPulled = false;

    void pollMovement(bool touched);
    void pollTriggers(bool touched);
    void pollPad();
    void pollButtons();
};

} // namespace game
