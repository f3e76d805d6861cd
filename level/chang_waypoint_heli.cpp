/*
 * One trigger entry by the marker drives separate steps for the route, the camera and the rider,
 * and an unwired piece skips only its own step. Nothing records that the marker was met, so
 * another entry runs them again.
 */
#include "level/chang_waypoint_heli.h"

#include "host/anim/animator.h"
#include "host/core/log.h"
#include "host/kits/waypoints/waypoint_mover.h"
#include "host/physics/collider.h"
#include "level/scene_switches.h"

namespace game {

void ChangWaypointHeli::OnTriggerEnter(host::Collider& other) {
    if (!other.CompareTag(kMarkerTag)) return;
    if (auto mover = gameObject().GetComponentInParent<host::WaypointMover>())
        mover->SetPath(kNextPath);
    else
        host::log::warnf("ChangWaypointHeli on '{}': no waypoint mover here or above", gameObject().name);
    if (camAnim)
        if (auto animator = camAnim->GetComponent<host::Animator>())
            animator->SetBool(kCameraParameter, true);
    if (sold) {
        level::enableAnimator(sold, false);
        // The rider becomes this object's sibling with his world pose kept, or goes to the scene
        // root when there is no parent.
        sold->transform().SetParent(transform().parent(), true);
    }
    level::show(sold2);
    level::hide(sold);
}

} // namespace game
