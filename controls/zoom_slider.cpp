/*
 * Start finds the weapon and the slider and takes the slider's position as the baseline; Update
 * then turns each change of its whole part into a change of the weapon's zoomFOV.
 */
#include "controls/zoom_slider.h"

#include "host/core/log.h"

namespace game {

void zoomSlider::Start() {
    if (Sniper) ir = Sniper->GetComponent<host::WeaponBehavior>();
    if (!ir)
        host::log::warnf(
            "zoomSlider on \"{}\": no weapon component on its Sniper object; the slider zooms nothing",
            gameObject().name);
    slider_ = GetComponent<host::Slider>();
    if (!slider_) {
        host::log::warnf("zoomSlider on \"{}\": no Slider on the object", gameObject().name);
        return;
    }
    // The starting position thus leaves the weapon's own field of view untouched.
    PrezoomValue = int(slider_->value()); // truncated, as every reading below
}

void zoomSlider::Update() {
    if (!slider_) return;
    NextzoomValue = int(slider_->value());
    if (NextzoomValue == PrezoomValue) return;
    // Old minus new: moving from 3 to 5 adds -2, narrowing the view.
    if (ir) ir->zoomFOV += float(PrezoomValue - NextzoomValue);
    PrezoomValue = NextzoomValue;
}

} // namespace game
