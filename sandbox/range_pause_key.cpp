/*
 * Passes the input's pause press to the player's paused(), unless the game over or level complete
 * dialog is active; a dialog that was not assigned counts as not shown.
 */
#include "sandbox/range_pause_key.h"

#include "fps/fps_player.h"
#include "host/core/game_object.h"
#include "host/kits/fps/fps_interface_ref.h"

namespace sandbox {

using namespace host;

void RangePauseKey::Update() {
    auto input = InterfaceRef<FpsInput>::on(gameObject());
    Ref<game::FPSPlayer> player = GetComponent<game::FPSPlayer>();
    if (!input || !input->pausePress || !player) return;
    auto shown = [](const Ref<GameObject>& dialog) { return dialog && dialog->activeInHierarchy(); };
    if (shown(player->gameOverDialog) || shown(player->levelCompleteDialog)) return;
    player->paused();
}

} // namespace sandbox
