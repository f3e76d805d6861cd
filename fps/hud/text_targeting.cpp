/*
 * Turns a world position into a label's local position on its canvas. Start looks up the label's
 * rectangle and canvas once, and Update leaves the label untouched while either of them, the
 * target or the main camera is missing. Otherwise the projected point goes through localFor, which
 * depends on its arguments alone, together with the rectangle found by parentOnScreen.
 */
#include "fps/hud/text_targeting.h"

#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/screen.h"
#include "host/render/camera.h"

namespace game {

host::Vector2 textTargeting::localFor(const host::RectTransform& element, host::Vector2 screenPoint,
                                      const host::Rect& parent, float canvasScale) {
    // A scale of zero or less counts as 1, so the divisions below stay finite.
    const float k = canvasScale > 0 ? canvasScale : 1;
    host::Vector2 anchor;
    for (int i = 0; i < 2; ++i) {
        const float from = i == 0 ? parent.x : parent.y, span = i == 0 ? parent.width : parent.height;
        const float lo = element.anchorMin[i], hi = element.anchorMax[i];
        // The pivot picks one point between stretched anchors: a parent spanning 0 to 800, anchors
        // 0.25 and 0.75 and pivot 0.5 give 400.
        anchor[i] = from + span * (lo + (hi - lo) * element.pivot[i]);
    }
    // Pixels become canvas units before the anchored offset comes off: point 500, anchor 400,
    // scale 2 and offset 10 give 40.
    return {(screenPoint.x - anchor.x) / k - element.anchoredPosition.x,
            (screenPoint.y - anchor.y) / k - element.anchoredPosition.y};
}

void textTargeting::Start() {
    rect_ = GetComponent<host::RectTransform>();
    canvas_ = gameObject().GetComponentInParent<host::Canvas>();
    if (!rect_ || !canvas_)
        host::log::warnf("textTargeting on \"{}\": not an element of a canvas; the label stays where it is",
                         gameObject().name);
    if (!target) host::log::warnf("textTargeting on \"{}\": no target to follow", gameObject().name);
}

// The rectangle the element is laid out in: its nearest ancestor element's, or the whole screen
// below the canvas itself.
host::Rect textTargeting::parentOnScreen() const {
    for (host::Transform* p = transform().parent(); p; p = p->parent()) {
        if (p->gameObject().GetComponent<host::Canvas>()) break;
        if (auto r = p->gameObject().GetComponent<host::RectTransform>()) return r->screenRect;
    }
    return {0, 0, float(host::Screen::width()), float(host::Screen::height())};
}

void textTargeting::Update() {
    if (!rect_ || !canvas_ || !target) return;
    host::Ref<host::Camera> camera = host::Camera::main();
    if (!camera) return;
    const host::Vector3 s = camera->WorldToScreenPoint(target->position());
    const host::Vector2 local =
        localFor(*rect_, {s.x, s.y + raisePixels}, parentOnScreen(), canvas_->scale());
    transform().setLocalPosition({local.x, local.y, transform().localPosition().z});
}

} // namespace game
