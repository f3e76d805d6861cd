/*
 * Moves an object between a closed pose, captured at start, and an open pose derived from it. A
 * press flips the wanted state and restarts a progress value, which the per-frame update carries
 * to 1 and turns into a pose.
 */
#include "host/kits/fps/activated_toggle.h"

#include <algorithm>

#include "host/audio/audio_source.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/math/mathf.h"

namespace host {

void ActivatedToggle::Start() {
    closedPosition_ = transform().localPosition();
    closedRotation_ = transform().localRotation();
    open_ = startsOpen;
    progress_ = 1;
    place(open_ ? 1.0f : 0.0f);
}

void ActivatedToggle::ActivateObject() {
    if (moving()) return;
    open_ = !open_;
    // A moveTime of 0 or less leaves progress at 1, so Update returns before dividing by it and
    // the last line here sets the pose at once.
    progress_ = moveTime > 0 ? 0.0f : 1.0f;
    if (const auto& clip = open_ ? openSound : closeSound)
        AudioSource::PlayClipAtPoint(clip, transform().position(), 1.0f);
    if (target && !targetMessage.empty()) target->SendMessage(targetMessage);
    if (progress_ >= 1) place(open_ ? 1.0f : 0.0f);
}

void ActivatedToggle::Update() {
    if (!moving()) return;
    progress_ = std::min(1.0f, progress_ + Time::deltaTime() / moveTime);
    const float eased = Mathf::SmoothStep(0, 1, progress_);
    // Closing runs the same curve backwards: eased 0.25 gives openness 0.75.
    place(open_ ? eased : 1 - eased);
}

void ActivatedToggle::place(float openness) {
    transform().setLocalPosition(closedPosition_ + openOffset * openness);
    transform().setLocalRotation(closedRotation_ * Quaternion::Euler(0, openAngle * openness, 0));
}

} // namespace host
