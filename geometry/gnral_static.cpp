/*
 * Draws and logs a number when R goes down, with check_ as a latch that blocks another draw until
 * the release is seen.
 */
#include "geometry/gnral_static.h"

#include "host/core/log.h"
#include "host/input/input.h"
#include "host/math/random.h"

namespace game {

void gnralStatic::Update() {
    if (host::Input::GetKeyDown(host::KeyCode::R) && !check_) {
        check_ = true;
        a_ = host::Random::Range(0, 2);
        host::log::infof("{}", a_);
    }
    if (host::Input::GetKeyUp(host::KeyCode::R) && check_) check_ = false;
}

} // namespace game
