/*
 * Start launches the sequence, a run counter lets its first call alone through, and the player is
 * checked only once the wait is over.
 */
#include "geometry/runtimechild.h"

#include "host/core/log.h"
#include "host/core/transform.h"

namespace game {

void runtimechild::Start() { StartCoroutine(parent()); }

host::Sequence runtimechild::parent() {
    ++i_;
    if (i_ != 1) co_return;
    co_await host::WaitForSeconds{2};
    if (!player) {
        host::log::warnf("runtimechild on '{}': no player to carry", gameObject().name);
        co_return;
    }
    player->transform().SetParent(&transform(), true);
}

} // namespace game
