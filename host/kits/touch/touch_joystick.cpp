/*
 * Turns one finger into a stick offset inside the unit circle and draws the base and knob. While
 * finger_ is set, grabCentre_ fixes the base and knob_ holds the offset; after release the base
 * returns to its resting place and the knob to zero.
 */
#include "host/kits/touch/touch_joystick.h"

#include "host/core/screen.h"
#include "host/kits/touch/touch_art.h"

namespace host {

float TouchJoystick::radius() const { return radiusRatio * float(Screen::height()); }

Vector2 TouchJoystick::centre() const {
    if (held()) return grabCentre_;
    return {restCentre.x * float(Screen::width()), restCentre.y * float(Screen::height())};
}

void TouchJoystick::track(const std::vector<const Touch*>& owned) {
    // Only a finger that lands takes the stick: one that stayed on it while another held it
    // does not take over when the other lifts.
    const Touch* touch = nullptr;
    // A free stick looks for a finger in its Began phase, a held one for the finger it already
    // has.
    for (const Touch* t : owned)
        if (finger_ < 0 ? t->phase == TouchPhase::Began : t->fingerId == finger_) {
            touch = t;
            break;
        }
    // With the stick free, finger_ is -1 and released(-1) merely zeroes the knob again.
    if (!touch || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) {
        released(finger_);
        return;
    }
    if (finger_ < 0) {
        // centre() must be read before finger_ is set, since once held it returns grabCentre_
        // itself.
        grabCentre_ = followFinger ? touch->position : centre();
        finger_ = touch->fingerId;
        // A base placed under the finger keeps clear of the screen's edges.
        if (followFinger) {
            const float r = radius();
            // The shift can deflect the knob at once: with a radius of 108, a finger landing at x
            // = 50 puts the base at 108 and the knob at -0.54.
            grabCentre_.x = std::max(grabCentre_.x, r);
            grabCentre_.y = std::max(grabCentre_.y, r);
        }
    }
    const float r = radius();
    // A zero radius gives no offset instead of a division by zero. A finger two radii away is
    // pulled back to length 1, keeping its direction.
    Vector2 offset = r > 0 ? (touch->position - grabCentre_) / r : Vector2{0, 0};
    if (offset.magnitude() > 1) offset = offset.normalized();
    knob_ = offset;
}

void TouchJoystick::released(int fingerId) {
    if (fingerId != finger_) return;
    finger_ = -1;
    knob_ = {0, 0};
}

float TouchJoystick::axis(std::string_view name) const {
    if (name == "Horizontal") return knob_.x;
    if (name == "Vertical") return knob_.y;
    return 0;
}

void TouchJoystick::OnGUI() {
    if (!touchart::repainting()) return;
    const Vector2 c = centre();
    const float r = radius();
    const float fade = held() ? 1.0f : 0.6f;
    auto tint = [fade](Color col) { return Color{col.r, col.g, col.b, col.a * fade}; };
    touchart::drawRound(touchart::disc(), c, r * 1.25f, tint(touchart::fill));
    touchart::drawRound(touchart::ring(), c, r * 1.25f, tint(touchart::line));
    const Vector2 k = c + knob_ * r;
    touchart::drawRound(touchart::disc(), k, r * 0.5f,
                        tint(held() ? touchart::pressed : Color{0.3f, 0.32f, 0.25f, 0.8f}));
    touchart::drawRound(touchart::ring(), k, r * 0.5f, tint(touchart::line));
    // The label's box starts 0.15 r below the base disc, whose rim is at 1.25 r.
    if (!label.empty())
        touchart::drawLabel({c.x - r * 1.5f, c.y - r * 1.25f - r * 0.55f, r * 3, r * 0.4f}, label,
                            int(r * 0.28f) + 8, tint(touchart::line));
}

} // namespace host
