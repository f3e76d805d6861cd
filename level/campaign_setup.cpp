/*
 * Publishes the scene's wave table choice through the preferences on waking; a value outside 1 to
 * 4 leaves whatever the key already held.
 */
#include "level/campaign_setup.h"

#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/storage/player_prefs.h"

namespace game {

void CampaignSetup::Awake() {
    if (gunSelection < 1 || gunSelection > 4) {
        host::log::warnf("CampaignSetup on \"{}\": gunSelection {} is not a wave table (1 to 4)",
                         gameObject().name, gunSelection);
        return;
    }
    host::PlayerPrefs::SetInt("chkforgunselection", gunSelection);
}

} // namespace game
