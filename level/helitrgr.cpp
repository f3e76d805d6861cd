/*
 * Each entry starts its own coroutine, which counts itself before waiting, so only the first
 * reaches the animator.
 */
#include "level/helitrgr.h"

#include "level/scene_switches.h"

namespace game {

void helitrgr::OnTriggerEnter(host::Collider&) { StartCoroutine(Climb()); }

host::Sequence helitrgr::Climb() {
    ++i;
    if (i != 1) co_return;
    co_await host::WaitForSeconds{kClimbDelay};
    level::enableAnimator(soldClmb);
}

} // namespace game
