/*
 * Computes canvas scale and element rectangles, and applies the value rules of buttons and
 * sliders. Sizes are worked out on request from the public fields, with nothing cached here. Both
 * slider setters end in setValue(), which is where onValueChanged is raised.
 */
#include "host/gui/canvas.h"

#include <algorithm>
#include <cmath>

#include "host/core/game_object.h"
#include "host/core/screen.h"
#include "host/core/world.h"
#include "host/gui/gui_module.h"

namespace host {

float Canvas::scale() const {
    if (referenceResolution.x > 0 && referenceResolution.y > 0) {
        // Blending logarithms makes opposite ratios cancel: double width and half height give 1
        // and -1, so match 0.5 yields scale 1, where a plain average would give 1.25.
        float w = std::log2(float(Screen::width()) / referenceResolution.x);
        float h = std::log2(float(Screen::height()) / referenceResolution.y);
        float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
        return std::exp2(w + (h - w) * m);
    }
    return scaleFactor > 0 ? scaleFactor : 1.0f;
}

void Canvas::OnEnable() { GuiModule::of(gameObject().world()).addCanvas(*this); }

Rect RectTransform::layout(const Rect& parent) const {
    float x0 = parent.x + parent.width * anchorMin.x, x1 = parent.x + parent.width * anchorMax.x;
    float y0 = parent.y + parent.height * anchorMin.y, y1 = parent.y + parent.height * anchorMax.y;
    float w = x1 - x0 + sizeDelta.x, h = y1 - y0 + sizeDelta.y;
    Vector3 local = transform().localPosition();
    float px = x0 + (x1 - x0) * pivot.x + anchoredPosition.x + local.x;
    float py = y0 + (y1 - y0) * pivot.y + anchoredPosition.y + local.y;
    // Anchors 0 and 1 in a 200 wide parent with sizeDelta -20 give w = 180; a centred pivot lands
    // at 100, so x is 10.
    return {px - w * pivot.x, py - h * pivot.y, std::max(0.0f, w), std::max(0.0f, h)};
}

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

float Slider::value() const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    float v = std::clamp(value_, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    // Read through value(), so a stored number outside a since narrowed range counts as its
    // clamped value and raises no needless event.
    float before = value();
    value_ = v;
    if (value() != before) onValueChanged.Invoke(value());
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) {
    setValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

} // namespace host
