/*
 * Turns the motion of the fingers the registry assigned to the pad into look axes, and draws the
 * pad as a faint panel that brightens while held.
 */
#include "host/kits/touch/touch_pad.h"

#include "host/kits/touch/touch_art.h"

namespace host {

void TouchPad::track(const std::vector<const Touch*>& owned) {
    Vector2 sum;
    for (const Touch* t : owned)
        if (t->phase == TouchPhase::Moved) sum += t->deltaPosition;
    // The motion is replaced on each track, not accumulated. Two fingers moving 10 and 5 pixels
    // right give 15 * 0.1 = 1.5 at the default sensitivity.
    motion_ = sum * sensitivity;
    held_ = !owned.empty();
}

float TouchPad::axis(std::string_view name) const {
    if (name == "Mouse X") return motion_.x;
    if (name == "Mouse Y") return motion_.y;
    return 0;
}

void TouchPad::OnGUI() {
    if (!touchart::repainting() || !showArea) return;
    const Rect a = screenArea();
    const float inset = a.height * 0.03f;
    const Rect inner{a.x + inset, a.y + inset, a.width - inset * 2, a.height - inset * 2};
    touchart::drawPanel(inner, {1, 1, 1, held_ ? 0.1f : 0.05f});
    if (!label.empty())
        touchart::drawLabel(inner, label, int(a.height * 0.04f) + 6, {0.945f, 0.898f, 0.741f, 0.28f});
}

} // namespace host
