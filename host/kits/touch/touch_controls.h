#pragma once
// The touch-controls kit: named on-screen controls (a thumb stick, a look pad, a direction pad,
// buttons) that turn this frame's touches into axes, and the device tilt as axes. Controls enter
// the World's registry when they wake; every frame, right after the input step, the registry
// hands each new finger to the control under it and lets every control read its fingers, so the
// axes are settled before any behaviour's Update reads them.
//
//   float x = host::TouchControls::GetAxis("Joystick0", "Horizontal"); // -1 .. 1
//   float look = host::TouchControls::GetAxis("Touchpad0", "Mouse X");
//   float fwd = host::TouchControls::GetAxis("Tilt", "Forward");        // -1 .. 1
//
// An unknown control or axis reads 0 (the control's name is logged once).
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "host/core/component.h"
#include "host/core/module.h"
#include "host/core/ref.h"
#include "host/input/touch.h"
#include "host/math/rect.h"

namespace host {

class World;

// One on-screen control. Its area is given as fractions of the screen (touch coordinates,
// origin bottom-left), so a layout holds at any window size.
class TouchControl : public Behaviour {
public:
    std::string controlName;     // the name the axes are read under
    Rect area{0, 0, 0.2f, 0.2f}; // fractions of the screen width and height

    void Awake() override;
    void OnDestroy() override;

    // The control's area in screen pixels (origin bottom-left).
    Rect screenArea() const;
    // A finger that lands here is offered to the control; true takes it.
    virtual bool wants(Vector2 screenPoint) const { return screenArea().Contains(screenPoint); }
    // Higher first when areas overlap: buttons before sticks before the look pad.
    virtual int claimOrder() const { return 1; }
    // This frame's touches; `owned` marks the fingers the control holds (taken this frame or
    // earlier and still down). Called once per frame, with an empty list when nothing touches.
    virtual void track(const std::vector<const Touch*>& owned) = 0;
    // A finger the control held has lifted or been cancelled.
    virtual void released(int /*fingerId*/) {}
    virtual float axis(std::string_view name) const = 0;
};

class TouchControls : public WorldModule {
public:
    static TouchControls& of(World& world);
    explicit TouchControls(World& world);

    // Axis of a named control of the current World ("Tilt" names the device tilt).
    static float GetAxis(std::string_view control, std::string_view axis);
    // The controls are drawn: a touch has been seen in this run, or the mouse stands in for one.
    static bool shown();

    void add(TouchControl& control);
    void remove(TouchControl& control);
    TouchControl* find(std::string_view name) const;
    float axis(std::string_view control, std::string_view axis);

    void setAlwaysShown(bool on) { alwaysShown_ = on; }
    bool isShown() const { return alwaysShown_ || touchSeen_; }
    // The finger's holder, or nullptr.
    TouchControl* owner(int fingerId) const;

    void input() override;
    void sceneUnloading() override;

private:
    struct Claim {
        int fingerId;
        Ref<TouchControl> control;
    };
    World& world_;
    std::vector<Ref<TouchControl>> controls_;
    std::vector<Claim> claims_;
    std::unordered_set<std::string> unknown_;
    bool alwaysShown_ = false;
    bool touchSeen_ = false;
};

} // namespace host
