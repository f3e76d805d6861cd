#include "host/kits/touch/touch_dpad.h"

#include <algorithm>
#include <cmath>

#include "host/kits/touch/touch_art.h"

namespace host {

namespace {
constexpr float kDiagonal = 0.4142136f; // tan 22.5°: beyond this slope a direction counts on both axes
}

Vector2 TouchDPad::directionAt(Vector2 p) const {
    const Rect a = screenArea();
    const float half = std::min(a.width, a.height) * 0.5f;
    const Vector2 d{p.x - (a.x + a.width * 0.5f), p.y - (a.y + a.height * 0.5f)};
    if (d.magnitude() < half * restFraction) return {0, 0};
    const float ax = std::fabs(d.x), ay = std::fabs(d.y);
    Vector2 out;
    if (ax >= ay * kDiagonal) out.x = d.x > 0 ? 1.0f : -1.0f;
    if (ay >= ax * kDiagonal) out.y = d.y > 0 ? 1.0f : -1.0f;
    return out;
}

void TouchDPad::track(const std::vector<const Touch*>& owned) {
    direction_ = {0, 0};
    for (const Touch* t : owned)
        if (t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled) {
            direction_ = directionAt(t->position);
            break;
        }
}

float TouchDPad::axis(std::string_view name) const {
    if (name == "Horizontal") return direction_.x;
    if (name == "Vertical") return direction_.y;
    return 0;
}

void TouchDPad::OnGUI() {
    if (!touchart::repainting()) return;
    const Rect a = screenArea();
    const float half = std::min(a.width, a.height) * 0.5f;
    const Vector2 c{a.x + a.width * 0.5f, a.y + a.height * 0.5f};
    touchart::drawRound(touchart::disc(), c, half, touchart::fill);
    touchart::drawRound(touchart::ring(), c, half, touchart::line);
    // Four arrows, the lit one in the pressed colour; the arrow texture points up, so each is
    // drawn as a small rotated copy by choosing its quad's corners.
    struct Arrow {
        Vector2 dir;
    };
    for (Arrow arrow : {Arrow{{0, 1}}, Arrow{{0, -1}}, Arrow{{-1, 0}}, Arrow{{1, 0}}}) {
        const bool lit = (arrow.dir.x != 0 && arrow.dir.x == direction_.x) ||
                         (arrow.dir.y != 0 && arrow.dir.y == direction_.y);
        const Vector2 at = c + arrow.dir * (half * 0.62f);
        touchart::drawArrow(at, arrow.dir, half * 0.3f, lit ? touchart::pressed : touchart::line);
    }
}

} // namespace host
