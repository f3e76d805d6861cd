/*
 * Moves and turns the object from the FpsInput record found among its own components, and prints
 * the values on screen. Start finds the record and takes the starting yaw; without a record,
 * Update and OnGUI do nothing.
 */
#include "sandbox/touch_probe.h"

#include <fmt/format.h>

#include "host/core/log.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/gui/gui.h"
#include "host/gui/gui_event.h"
#include "host/gui/gui_style.h"

namespace sandbox {

void TouchProbe::Start() {
    // The loop does not stop at a match, so with several input components the last one is used.
    for (const auto& c : gameObject().components())
        if (auto* in = dynamic_cast<const host::FpsInput*>(c.get())) input_ = in;
    if (!input_)
        host::log::warnf("TouchProbe on \"{}\": no first-person input on the object", gameObject().name);
    yaw_ = transform().eulerAngles().y;
}

void TouchProbe::Update() {
    if (!input_) return;
    // Look is not scaled by frame time as the step below is: a lookX of 0.5 turns 1.5 degrees per
    // frame at the default.
    yaw_ += input_->lookX * turnPerLook;
    transform().setRotation(host::Quaternion::Euler(0, yaw_, 0));
    const float step = walkSpeed * host::Time::deltaTime();
    transform().Translate({input_->moveX * step, 0, input_->moveY * step});
}

void TouchProbe::OnGUI() {
    if (!showReadout || !input_ || host::Event::current().type != host::EventType::Repaint) return;
    // Built on the first repaint and shared by all probes from then on.
    static host::GUIStyle style = [] {
        host::GUIStyle s("probe");
        s.fontSize = 15;
        s.normal.textColor = {0.945f, 0.898f, 0.741f, 1};
        return s;
    }();
    const host::FpsInput& in = *input_;
    const std::string text =
        fmt::format("move  {:+.2f} {:+.2f}\nlook  {:+.2f} {:+.2f}\nfire {}  zoom {}  reload {}  use {}",
                    in.moveX, in.moveY, in.lookX, in.lookY, in.fireHold ? "on" : "-",
                    in.zoomHold ? "on" : "-", in.ReloadBtn ? "on" : "-", in.useHold ? "on" : "-");
    host::GUI::Box({12, 12, 300, 78}, std::string());
    host::GUI::Label({24, 18, 290, 70}, text, style);
}

} // namespace sandbox
