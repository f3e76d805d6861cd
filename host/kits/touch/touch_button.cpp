/*
 * Turns the fingers a button holds into a press message and a release message for a target object.
 * The control registry drives it: track adopts a finger and sends the press, and released lets
 * that finger go and sends the release. Both work through finger_, which is -1 when free and
 * decides what the axis reads and which colours are drawn.
 */
#include "host/kits/touch/touch_button.h"

#include <algorithm>

#include "host/core/log.h"
#include "host/kits/touch/touch_art.h"

namespace host {

namespace {
// A label's pixel size: a fifth of the button's height, narrowed so that it fits the width (an
// average glyph is about 0.75 of the size wide in the bold face; a disc leaves less room).
int labelSize(const Rect& a, const std::string& text, bool round) {
    // A round 100 by 100 button reading "FIRE" gets 28 from its height and 78 / 3 = 26 from its
    // width, so 26 is used. Empty text counts as one character to avoid dividing by zero.
    const float side = std::min(a.width, a.height);
    const float room = (round ? side * 0.78f : a.width * 0.86f);
    const float bySize = side * 0.22f + 6;
    const float byWidth = room / (std::max<size_t>(text.size(), 1) * 0.75f);
    return int(std::min(bySize, byWidth));
}
} // namespace

bool TouchButton::wants(Vector2 p) const {
    const Rect a = screenArea();
    if (!round) return a.Contains(p);
    const float r = std::min(a.width, a.height) * 0.5f;
    return Vector2::Distance(p, {a.x + a.width * 0.5f, a.y + a.height * 0.5f}) <= r;
}

void TouchButton::track(const std::vector<const Touch*>& owned) {
    // One finger holds the button at a time. A second one on it does nothing until the first is
    // released, then presses afresh on the next track.
    if (finger_ >= 0 || owned.empty()) return;
    const Touch* t = owned.front();
    if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return;
    finger_ = t->fingerId;
    call(pressMethod);
}

void TouchButton::released(int fingerId) {
    // Other fingers' ids are ignored, so no release goes out without a press before it.
    if (fingerId != finger_ || finger_ < 0) return;
    finger_ = -1;
    call(releaseMethod);
}

float TouchButton::axis(std::string_view name) const { return name == "Pressed" && held() ? 1.0f : 0.0f; }

void TouchButton::call(const std::string& method) {
    if (method.empty()) return;
    // A live target wins over targetName, which is looked up again on each call.
    Ref<GameObject> to = target;
    if (!to && !targetName.empty()) to = GameObject::Find(targetName);
    if (!to) {
        if (!warned_)
            log::warnf("touch button \"{}\" on \"{}\": no target object{}{}", label, gameObject().name,
                       targetName.empty() ? "" : " named ", targetName);
        warned_ = true;
        return;
    }
    to->SendMessage(method);
}

void TouchButton::OnGUI() {
    if (!touchart::repainting()) return;
    const Rect a = screenArea();
    const Color fillTint = held() ? touchart::pressed : Color::white();
    if (round) {
        const float r = std::min(a.width, a.height) * 0.5f;
        const Vector2 c{a.x + a.width * 0.5f, a.y + a.height * 0.5f};
        touchart::drawRound(touchart::disc(), c, r, held() ? touchart::pressed : touchart::fill);
        touchart::drawRound(touchart::ring(), c, r, touchart::line);
    } else {
        touchart::drawPanel(a, fillTint);
    }
    if (!label.empty()) touchart::drawLabel(a, label, labelSize(a, label, round));
}

} // namespace host
