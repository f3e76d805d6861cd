/*
 * Keeps a World's on-screen controls and decides which one each finger belongs to. Controls join
 * on Awake and leave on OnDestroy. Each input step drops stale claims, gives newly landed fingers
 * to a control, lets the active controls track their fingers, and last releases the fingers that
 * ended. A claim binds a finger to its control until then, wherever the finger slides, and axis
 * reads return what the last track left behind.
 */
#include "host/kits/touch/touch_controls.h"

#include <algorithm>

#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/screen.h"
#include "host/core/world.h"
#include "host/input/input.h"
#include "host/input/input_module.h"
#include "host/kits/touch/touch_tilt.h"

namespace host {

void TouchControl::Awake() { TouchControls::of(World::require()).add(*this); }

// Unlike Awake, this tolerates having no current World, as there is then no registry to leave.
void TouchControl::OnDestroy() {
    if (World* w = World::current()) TouchControls::of(*w).remove(*this);
}

Rect TouchControl::screenArea() const {
    // On a 1920 by 1080 screen, the area {0.4, 0, 0.6, 1} becomes {768, 0, 1152, 1080}.
    const float w = float(Screen::width()), h = float(Screen::height());
    return {area.x * w, area.y * h, area.width * w, area.height * h};
}

TouchControls& TouchControls::of(World& world) {
    if (auto* m = world.module<TouchControls>()) return *m;
    InputModule::of(world); // its input step must come first: the controls read its touches
    return world.addModule<TouchControls>(world);
}

TouchControls::TouchControls(World& world) : world_(world) {}

float TouchControls::GetAxis(std::string_view control, std::string_view axis) {
    World* w = World::current();
    return w ? of(*w).axis(control, axis) : 0.0f;
}

bool TouchControls::shown() {
    World* w = World::current();
    return w && of(*w).isShown();
}

void TouchControls::add(TouchControl& control) {
    // Adding twice keeps the first place in the list, and that order matters: find searches from
    // the back, while input settles ties from the front.
    for (const auto& ref : controls_)
        if (ref.get() == &control) return;
    controls_.emplace_back(control);
}

void TouchControls::remove(TouchControl& control) {
    // Entries whose control has already died are swept out along with this one.
    std::erase_if(controls_, [&](const Ref<TouchControl>& r) { return !r || r.get() == &control; });
    std::erase_if(claims_, [&](const Claim& c) { return !c.control || c.control.get() == &control; });
}

TouchControl* TouchControls::find(std::string_view name) const {
    // The last woken control of a name wins, as a scene's last definition would.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
        if (TouchControl* c = it->get(); c && c->isActiveAndEnabled() && c->controlName == name) return c;
    return nullptr;
}

float TouchControls::axis(std::string_view control, std::string_view axisName) {
    // The tilt is tested first, so an on-screen control with the same name cannot be read here.
    if (control == TouchTilt::controlName) return TouchTilt::axis(axisName);
    if (TouchControl* c = find(control)) return c->axis(axisName);
    // The set makes the warning appear once per name until the scene unloads. A disabled control
    // counts as unknown too, because find skips it.
    if (unknown_.emplace(control).second)
        log::warnf("touch controls: no control named \"{}\" in this scene; its axes read 0", control);
    return 0.0f;
}

TouchControl* TouchControls::owner(int fingerId) const {
    for (const auto& c : claims_)
        if (c.fingerId == fingerId) return c.control.get();
    return nullptr;
}

void TouchControls::input() {
    const std::vector<Touch>& touches = InputModule::of(world_).touches();
    if (!touches.empty()) touchSeen_ = true;

    // Fingers that lifted, were cancelled or vanished let go of their control.
    std::erase_if(claims_, [&](const Claim& c) {
        auto t = std::find_if(touches.begin(), touches.end(),
                              [&](const Touch& t) { return t.fingerId == c.fingerId; });
        // An Ended touch is still in the list and so does not count as gone here, which lets its
        // control track it one last time below.
        bool gone = t == touches.end() || !c.control || !c.control->isActiveAndEnabled();
        if (gone && c.control) c.control->released(c.fingerId);
        return gone;
    });
    for (const Touch& t : touches) {
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        // Only a landing finger can be claimed; one that slides onto a control from elsewhere is
        // never picked up.
        if (owner(t.fingerId) || t.phase != TouchPhase::Began) continue;
        TouchControl* best = nullptr;
        for (const auto& ref : controls_) {
            TouchControl* c = ref.get();
            if (!c || !c->isActiveAndEnabled() || !c->wants(t.position)) continue;
            // The strict comparison leaves ties with the control registered first. A button (2)
            // beats a stick (1), which beats the look pad (0).
            if (!best || c->claimOrder() > best->claimOrder()) best = c;
        }
        if (best) claims_.push_back({t.fingerId, Ref<TouchControl>(*best)});
    }

    std::vector<const Touch*> owned;
    // Going by index stays valid if controls_ grows during track, as a button's press message runs
    // other objects' code that may wake new controls.
    for (size_t i = 0; i < controls_.size(); ++i) {
        TouchControl* c = controls_[i].get();
        if (!c || !c->isActiveAndEnabled()) continue;
        owned.clear();
        for (const Touch& t : touches)
            if (owner(t.fingerId) == c) owned.push_back(&t);
        c->track(owned);
    }
    // A finger that ends this frame is seen once in its Ended phase, then let go.
    std::erase_if(claims_, [&](const Claim& c) {
        auto t = std::find_if(touches.begin(), touches.end(),
                              [&](const Touch& t) { return t.fingerId == c.fingerId; });
        bool ended =
            t != touches.end() && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled);
        // This comes after track, so a control may already have let go by itself, as the joystick
        // does; its released then finds no matching finger.
        if (ended && c.control) c.control->released(c.fingerId);
        return ended;
    });
}

// Controls leave as their objects are destroyed; one kept across the load stays registered.
void TouchControls::sceneUnloading() { unknown_.clear(); }

} // namespace host
