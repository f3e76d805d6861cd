/*
 * Rests at viewpoint index_ for dwell seconds, then blends position and look-at target towards the
 * next, with one clock timing both phases.
 */
#include "sandbox/showroom_tour.h"

#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/math/mathf.h"

namespace sandbox {

void ShowroomTour::Start() {
    if (viewpoints() > 0) show(0);
}

void ShowroomTour::show(int index) {
    if (viewpoints() == 0) return;
    // The second modulo wraps negative indices: -1 of 4 viewpoints becomes 3.
    index_ = ((index % viewpoints()) + viewpoints()) % viewpoints();
    clock_ = 0;
    place(positions[size_t(index_)], targets[size_t(index_)]);
}

void ShowroomTour::place(host::Vector3 from, host::Vector3 at) {
    transform().setPosition(from);
    transform().LookAt(at);
}

void ShowroomTour::Update() {
    int n = viewpoints();
    if (n < 2) return;
    clock_ += host::Time::deltaTime();
    if (clock_ < dwell) return;
    int next = (index_ + 1) % n;
    // With dwell 6 and glide 2, a clock of 7 is halfway, t = 0.5. Without a glide time the camera
    // jumps.
    float t = glide > 0 ? host::Mathf::SmoothStep(0, 1, (clock_ - dwell) / glide) : 1.0f;
    auto i = size_t(index_), j = size_t(next);
    place(host::Vector3::Lerp(positions[i], positions[j], t), host::Vector3::Lerp(targets[i], targets[j], t));
    if (t >= 1) {
        index_ = next;
        clock_ = 0;
    }
}

} // namespace sandbox
